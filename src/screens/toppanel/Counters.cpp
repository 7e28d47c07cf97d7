#include "screens/toppanel/Counters.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Canvas.h"
#include "engine/Font.h"
#include "base/Game.h"
#include "base/Sound.h"
#include "data/UserPreferences.h"
#include "screens/toppanel/TopPanel.h"
#include "screens/toppanel/TopPanelArt.h"

namespace toppanel {

TopPanelCounter::TopPanelCounter() : addTimer_(this, [this] { runDelayedAdd(); }) {}

void TopPanelCounter::create() {
    TopPanelComponent::create();
    font_ = CounterFont(game());
    image_ = TopPanelSprite(game(), imageName());
}

double TopPanelCounter::measure() const { return font_ ? font_->width(shownText()) : 0; }

// A failed save is logged by the store; the counter's value stays in the preferences and
// goes out with the next save.
void TopPanelCounter::savePreferences() { data::SaveUserPreferences(game().dataContext(), game().player.userPreferences); }

void TopPanelCounter::startAddBounce() {
    playAddAnimation = true;
    currentAddAnimationSpeed = InitialAddAnimationSpeed;
}

void TopPanelCounter::startSubtractBounce() {
    if (!playSubtractAnimation) currentSubtractAnimationSpeed = InitialSubtractAnimationSpeed;
    playSubtractAnimation = true;
}

void TopPanelCounter::playNotEnough() {
    currentNotEnoughAnimationSpeed = NotEnoughAnimationSpeed;
    playNotEnoughAnimation = true;
    base::PlaySound(game(), base::SoundRole::notEnough);
}

void TopPanelCounter::scheduleDelayedAdd() { addTimer_.start(AddDelay); }

// One animation advances per frame: the add bounce first, then the subtract bounce, then the
// shake; a waiting one resumes with the speed it had.
void TopPanelCounter::update(double dt) {
    TopPanelComponent::update(dt);
    if (playAddAnimation)
        stepAddBounce(dt);
    else if (playSubtractAnimation)
        stepSubtractBounce(dt);
    else if (playNotEnoughAnimation)
        stepShake(dt);
}

// Rises while the speed is positive and sinks back once it has turned, ending on the line.
void TopPanelCounter::stepAddBounce(double dt) {
    translationY = std::max(std::min(translationY - currentAddAnimationSpeed * dt, 0.0), -MaxMovementDistance);
    currentAddAnimationSpeed -= AddAnimationSpeedDeceleration;
    if (translationY == 0) playAddAnimation = false;
}

void TopPanelCounter::stepSubtractBounce(double dt) {
    translationY = std::min(std::max(translationY + currentSubtractAnimationSpeed * dt, 0.0), MaxMovementDistance);
    currentSubtractAnimationSpeed -= SubtractAnimationSpeedDeceleration;
    if (translationY == 0) playSubtractAnimation = false;
}

// Runs between the two ends, turning at each, and stops on the centre after touching the
// ends NotEnoughAnimationMaxMovesNumber times.
void TopPanelCounter::stepShake(double dt) {
    translationX = std::clamp(translationX + currentNotEnoughAnimationSpeed * dt, -NotEnoughAnimationLength,
                              NotEnoughAnimationLength);
    if (translationX == NotEnoughAnimationLength || translationX == -NotEnoughAnimationLength) {
        ++notEnoughAnimationMovesNumber;
        currentNotEnoughAnimationSpeed = -currentNotEnoughAnimationSpeed;
    }
    if (notEnoughAnimationMovesNumber >= NotEnoughAnimationMaxMovesNumber && translationX * prevTranslationX <= 0) {
        playNotEnoughAnimation = false;
        notEnoughAnimationMovesNumber = 0;
        translationX = 0;
        prevTranslationX = 0;
    }
    prevTranslationX = translationX;
}

void TopPanelCounter::draw(engine::Canvas& canvas) {
    engine::TextStyle style;
    style.halign = engine::HAlign::Right;
    style.valign = engine::VAlign::Middle;
    style.color = TextColor;
    style.alpha = alpha;
    const double tx = x + translationX, ty = y + translationY;
    canvas.drawText(font_, shownText(), tx, ty, style);
    canvas.drawSprite(image_, 0, tx - textWidth_ - imageGap(), ty, {1, 1, 0, engine::Color::white(), alpha});
}

// The animation state under each counter's own names (playAddStarsAnimation, ...).
void TopPanelCounter::dumpFields(nlohmann::json& out) const {
    TopPanelComponent::dumpFields(out);
    const std::string n = noun();
    out["playAdd" + n + "Animation"] = playAddAnimation;
    out["currentAdd" + n + "AnimationSpeed"] = currentAddAnimationSpeed;
    out["playSubtract" + n + "Animation"] = playSubtractAnimation;
    out["currentSubtract" + n + "AnimationSpeed"] = currentSubtractAnimationSpeed;
    out["playNotEnough" + n + "Animation"] = playNotEnoughAnimation;
    out["currentNotEnough" + n + "AnimationSpeed"] = currentNotEnoughAnimationSpeed;
    out["notEnough" + n + "AnimationMovesNumber"] = notEnoughAnimationMovesNumber;
    out["text"] = shownText();
    out["translationX"] = translationX;
    out["prevTranslationX"] = prevTranslationX;
    out["translationY"] = translationY;
    if (addTimer_.running()) out["delayedAddFrames"] = addTimer_.remainingFrames();
}

// --- StarsCounter ---------------------------------------------------------------------------

void StarsCounter::create() {
    TopPanelCounter::create();
    starsNumber = game().player.userPreferences.stars_number;
    textWidth_ = starsNumberWidth = measure();
}

std::string StarsCounter::shownText() const { return std::to_string(starsNumber); }
const char* StarsCounter::imageName() const { return StarSprite; }

void StarsCounter::addStars() {
    starsNumber += starsToAdd;
    game().player.userPreferences.stars_number = starsNumber;
    savePreferences();
    textWidth_ = starsNumberWidth = measure();
    startAddBounce();
    relayout();
}

void StarsCounter::subtractStars() {
    starsNumber = std::max(starsNumber - starsToSubtract, 0);
    game().player.userPreferences.stars_number = starsNumber;
    savePreferences();
    textWidth_ = starsNumberWidth = measure();
    startSubtractBounce();
    base::PlaySound(game(), base::SoundRole::starsSpent);
    relayout();
}

void StarsCounter::relayout() {
    textWidth_ = starsNumberWidth = measure();
    const TopPanel* panel = FindTopPanel(game());
    const double gapToLives = panel ? panel->LivesCounterDistanceXToStarsCounter : 31;
    const double livesX = x + translationX - starsNumberWidth - DistanceToStarImage - SpriteWidth(image_) - gapToLives;
    world().each<LivesCounter>([&](LivesCounter& lives) { lives.x = livesX; });
}

void StarsCounter::dumpFields(nlohmann::json& out) const {
    TopPanelCounter::dumpFields(out);
    out["starsNumber"] = starsNumber;
    out["starsNumberWidth"] = starsNumberWidth;
    out["starsToAdd"] = starsToAdd;
    out["starsToSubtract"] = starsToSubtract;
}

// --- LivesCounter ---------------------------------------------------------------------------

void LivesCounter::create() {
    TopPanelCounter::create();
    const data::UserPreferences& prefs = game().player.userPreferences;
    livesNumber = prefs.lives_number;
    maxLivesNumber = prefs.max_lives_number;
    textWidth_ = livesNumberWidth = measure();
}

std::string LivesCounter::shownText() const { return std::to_string(livesNumber) + "/" + std::to_string(maxLivesNumber); }
const char* LivesCounter::imageName() const { return HeartSprite; }

void LivesCounter::addLives() {
    data::UserPreferences& prefs = game().player.userPreferences;
    livesNumber += livesToAdd;
    prefs.lives_number = livesNumber;
    if (incrementMaxLivesNumber) {
        maxLivesNumber += livesToAdd;
        prefs.max_lives_number = maxLivesNumber;
        incrementMaxLivesNumber = 0;
    }
    savePreferences();
    textWidth_ = livesNumberWidth = measure();
    startAddBounce();
}

void LivesCounter::subtractLives() {
    livesNumber = std::max(livesNumber - livesToSubtract, 0);
    game().player.userPreferences.lives_number = livesNumber;
    savePreferences();
    textWidth_ = livesNumberWidth = measure();
    startSubtractBounce();
}

void LivesCounter::dumpFields(nlohmann::json& out) const {
    TopPanelCounter::dumpFields(out);
    out["livesNumber"] = livesNumber;
    out["maxLivesNumber"] = maxLivesNumber;
    out["livesNumberWidth"] = livesNumberWidth;
    out["livesToAdd"] = livesToAdd;
    out["livesToSubtract"] = livesToSubtract;
    out["incrementMaxLivesNumber"] = incrementMaxLivesNumber;
}

}  // namespace toppanel
