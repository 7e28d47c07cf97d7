#pragma once
// The stars counter of the top panel.
#include "base/GameObject.h"
#include "data/UserPreferences.h"

namespace toppanel {

class StarsCounter : public base::GameObject {
public:
    PELOMIRA_CLASS(StarsCounter)
    int starsToAdd = 0;
    int starsToSubtract = 0;
    void addStars() {
        game().player.userPreferences.stars_number += starsToAdd;
        data::SaveUserPreferences(game().dataContext(), game().player.userPreferences);
    }
    void subtractStars() {
        game().player.userPreferences.stars_number -= starsToSubtract;
        data::SaveUserPreferences(game().dataContext(), game().player.userPreferences);
    }
    void playNotEnough() {}
};

}  // namespace toppanel
