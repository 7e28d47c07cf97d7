#pragma once
// The world and level number of the level selection.
#include "base/GameObject.h"

namespace levels {

class WorldLevelNumberDisplay : public base::GameObject {
public:
    PELOMIRA_CLASS(WorldLevelNumberDisplay)
    int levelNumber = -1;
    void showLevelNumber() {}
    void hideLevelNumber() {}
    void advanceLevelNumber() {}
};

}  // namespace levels
