#include "screens/toppanel/LivesCounter.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/Game.h"
#include "data/UserPreferences.h"
#include "screens/toppanel/TopPanelArt.h"

namespace toppanel {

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
        incrementMaxLivesNumber = false;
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
