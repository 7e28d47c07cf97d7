#pragma once
// The level selection of one world.
#include <vector>

#include "base/GameObject.h"
#include "engine/Ref.h"
#include "screens/levels/LevelPanel.h"

namespace levels {

class LevelSelectionController : public base::GameObject {
public:
    PELOMIRA_CLASS(LevelSelectionController)

    void selectNextUnsolvedLevel();
    void scheduleReturnToMenu() {}
    void clearSelectedLevel();

    std::vector<engine::Ref<LevelPanel>> levelPanels;
};

}  // namespace levels
