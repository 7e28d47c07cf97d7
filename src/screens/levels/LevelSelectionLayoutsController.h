#pragma once
// The table of level-selection layouts, one per run of the main menu room.
#include "base/GameObject.h"

namespace levels {

class LevelSelectionLayoutsController : public base::GameObject {
public:
    PELOMIRA_CLASS(LevelSelectionLayoutsController)
};

}  // namespace levels
