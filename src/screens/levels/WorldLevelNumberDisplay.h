#pragma once
// The faint world number in the upper right of the level selection. While a level is open
// the world number slides left and ".level" fades in where it was, so the two read as 3.7.
// Its position is the bottom-right corner of the texts.
#include "engine/Geometry.h"
#include "engine/Timer.h"
#include "base/GameObject.h"

namespace levels {

class WorldLevelNumberDisplay : public base::GameObject {
public:
    PELOMIRA_CLASS(WorldLevelNumberDisplay)

    WorldLevelNumberDisplay();
    void create() override;
    void update(double dt) override;
    void draw(engine::Canvas& canvas) override;
    void dumpFields(nlohmann::json& out) const override;

    void showLevelNumber();
    void hideLevelNumber();
    void advanceLevelNumber();

    double Scale = 1;
    double WorldIdXTranslationWhenLevelIdVisible = -105;
    double WorldIdXTranslationWhenDoubleDigitLevelIdVisible = -195;
    double MinWorldIdTranslationPercentToChangeLevelIdAlpha = 0.75;
    double AnimationSpeed = 200;
    double AnimationSpeed_DoubleDigit = 300;
    double LevelNumberAlphaAnimationSpeed = 6;
    engine::Color TextColor{31, 60, 127};
    double TextBaseAlpha = 0.35;
    double LevelNumberYTranslation = -15;
    double NextLevelAnimationDelay = 0.6;
    double NextLevelAnimationDelay_DoubleDigitLevelId = 0.95;

    int worldNumber = -1;
    int levelNumber = -1;
    bool playShowLevelId = false, playDisappearLevelId = false;
    double worldIdCurrentXTranslation = 0;
    double levelNumberCurrentAlpha = 0;

private:
    bool doubleDigit() const { return levelNumber > 9; }
    double speed() const { return doubleDigit() ? AnimationSpeed_DoubleDigit : AnimationSpeed; }
    engine::Timer levelChangeTimer_;
};

}  // namespace levels
