#include "screens/levels/WorldLevelNumberDisplay.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "base/Depths.h"
#include "engine/Canvas.h"
#include "engine/FontStore.h"
#include "screens/levels/LevelPanel.h"

namespace levels {

namespace {

// The level number is the smaller face, so that with its 15-unit lift both sit on one line.
constexpr const char* NumberFontFace = "Lato-Black";
constexpr double WorldNumberFontSize = 190;
constexpr double DisplayLevelNumberFontSize = 120;
// Lato's line box reaches about 0.37 em below its digits, so bottom-aligned digits would float
// high enough to touch the top panel's bar on the squarer displays. Both texts drop by this many
// ems of the world number, which stands its digits about midway between the bar and the game
// panel on the 0.625 phone, where they have the least room.
constexpr double DigitsDrop = 0.12;

}  // namespace

WorldLevelNumberDisplay::WorldLevelNumberDisplay()
    : levelChangeTimer_(this, [this] {
          // The panel may have closed during the wait; the number then stays hidden.
          LevelPanel* panel = world().get(game().clickedLevelPanel);
          if (!panel) return;
          levelNumber = panel->levelNumber();
          showLevelNumber();
      }) {}

void WorldLevelNumberDisplay::create() {
    GameObject::create();
    depth = base::Depth::WorldLevelNumberDisplay;
    Scale = game().config.IsTablet ? 0.8 : 1;
    WorldIdXTranslationWhenLevelIdVisible = -105 * Scale;
    WorldIdXTranslationWhenDoubleDigitLevelIdVisible = -195 * Scale;
    LevelNumberYTranslation = -15 * Scale;
    worldNumber = game().player.userPreferences.current_world_id;
    alpha = 0;
}

void WorldLevelNumberDisplay::showLevelNumber() {
    playDisappearLevelId = false;
    playShowLevelId = true;
}

void WorldLevelNumberDisplay::hideLevelNumber() {
    // A pending level change would show the number of a level that is no longer opening.
    levelChangeTimer_.stop();
    playShowLevelId = false;
    playDisappearLevelId = true;
}

void WorldLevelNumberDisplay::advanceLevelNumber() {
    hideLevelNumber();
    levelChangeTimer_.start(game().currentLevelId > 9 ? NextLevelAnimationDelay_DoubleDigitLevelId
                                                      : NextLevelAnimationDelay);
}

void WorldLevelNumberDisplay::update(double dt) {
    GameObject::update(dt);
    if (playShowLevelId) {
        const double target =
            doubleDigit() ? WorldIdXTranslationWhenDoubleDigitLevelIdVisible : WorldIdXTranslationWhenLevelIdVisible;
        worldIdCurrentXTranslation = std::max(worldIdCurrentXTranslation - speed() * dt, target);
        if (std::fabs(worldIdCurrentXTranslation) >= MinWorldIdTranslationPercentToChangeLevelIdAlpha * std::fabs(target))
            levelNumberCurrentAlpha = std::min(1.0, levelNumberCurrentAlpha + LevelNumberAlphaAnimationSpeed * dt);
        if (engine::nearlyEqual(worldIdCurrentXTranslation, target) && levelNumberCurrentAlpha >= 1)
            playShowLevelId = false;
    } else if (playDisappearLevelId) {
        worldIdCurrentXTranslation = std::min(worldIdCurrentXTranslation + speed() * dt, 0.0);
        levelNumberCurrentAlpha = std::max(0.0, levelNumberCurrentAlpha - LevelNumberAlphaAnimationSpeed * dt);
        if (worldIdCurrentXTranslation >= 0 && levelNumberCurrentAlpha <= 0) playDisappearLevelId = false;
    }
}

void WorldLevelNumberDisplay::draw(engine::Canvas& canvas) {
    auto& fonts = *game().services.fonts;
    engine::TextStyle text;
    text.halign = engine::HAlign::Right;
    text.valign = engine::VAlign::Bottom;
    text.color = TextColor;
    text.scale = Scale;
    const double bottom = y + DigitsDrop * WorldNumberFontSize * Scale;
    if (worldNumber != -1) {
        text.alpha = alpha * TextBaseAlpha;
        canvas.drawText(fonts.get(NumberFontFace, WorldNumberFontSize), std::to_string(worldNumber),
                        x + worldIdCurrentXTranslation, bottom, text);
    }
    if (levelNumber != -1) {
        text.alpha = alpha * TextBaseAlpha * levelNumberCurrentAlpha;
        canvas.drawText(fonts.get(NumberFontFace, DisplayLevelNumberFontSize), "." + std::to_string(levelNumber), x,
                        bottom + LevelNumberYTranslation, text);
    }
}

void WorldLevelNumberDisplay::dumpFields(nlohmann::json& out) const {
    out["Scale"] = Scale;
    out["worldNumber"] = worldNumber;
    out["levelNumber"] = levelNumber;
    out["playShowLevelId"] = playShowLevelId;
    out["playDisappearLevelId"] = playDisappearLevelId;
    out["worldIdCurrentXTranslation"] = worldIdCurrentXTranslation;
    out["levelNumberCurrentAlpha"] = levelNumberCurrentAlpha;
    out["levelChangeTimerRunning"] = levelChangeTimer_.running();
}

}  // namespace levels
