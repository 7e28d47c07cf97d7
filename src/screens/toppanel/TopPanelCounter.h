#pragma once
// Base of the stars and lives counters of the folded bar.
#include <string>

#include "engine/Timer.h"
#include "screens/toppanel/TopPanelComponent.h"

namespace engine {
struct Sprite;
class Font;
}  // namespace engine

namespace toppanel {

// What both counters share: the add and subtract bounces, the not-enough shake and the
// drawing of a right-aligned number with its image on its left. The bounces step once per
// frame (their deceleration is not scaled by the frame time).
class TopPanelCounter : public TopPanelComponent {
public:
    TopPanelCounter();
    void create() override;
    void update(double dt) override;
    void draw(engine::Canvas& canvas) override;
    void dumpFields(nlohmann::json& out) const override;

    void playNotEnough();
    void scheduleDelayedAdd();

    engine::Color TextColor{106, 150, 254};
    double InitialAddAnimationSpeed = 100;
    double AddAnimationSpeedDeceleration = 6;
    double InitialSubtractAnimationSpeed = 100;
    double SubtractAnimationSpeedDeceleration = 6;
    double NotEnoughAnimationSpeed = 400;
    double NotEnoughAnimationLength = 10;
    int NotEnoughAnimationMaxMovesNumber = 5;
    double MaxMovementDistance = 35;
    double AddDelay = 1.1;

    double translationX = 0;
    double prevTranslationX = 0;
    double translationY = 0;
    bool playAddAnimation = false;
    double currentAddAnimationSpeed = 0;
    bool playSubtractAnimation = false;
    double currentSubtractAnimationSpeed = 0;
    bool playNotEnoughAnimation = false;
    double currentNotEnoughAnimationSpeed = 0;
    int notEnoughAnimationMovesNumber = 0;

protected:
    virtual std::string shownText() const = 0;
    virtual void runDelayedAdd() = 0;
    // Gap between the number and the image.
    virtual double imageGap() const = 0;
    virtual const char* imageName() const = 0;
    // "Stars" or "Lives", as the counter's field names have it.
    virtual const char* noun() const = 0;

    // Measures the shown text; the draw uses the cached width.
    double measure() const;
    void startAddBounce();
    void startSubtractBounce();
    void savePreferences();

    double textWidth_ = 0;
    const engine::Sprite* image_ = nullptr;
    const engine::Font* font_ = nullptr;

private:
    void stepAddBounce(double dt);
    void stepSubtractBounce(double dt);
    void stepShake(double dt);

    engine::Timer addTimer_;
};

}  // namespace toppanel
