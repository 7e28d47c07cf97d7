#pragma once
// The table of level-selection layouts, one per run of the main menu room.
#include "shell/GameObject.h"

namespace levels {

class LevelSelectionLayoutsController : public shell::GameObject {
public:
    PELOMIRA_CLASS(LevelSelectionLayoutsController)
};

}  // namespace levels
