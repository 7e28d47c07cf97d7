#pragma once
// The four level mosaics and their margin.
#include "base/GameObject.h"

namespace levels {

class LevelSelectionLayoutsController : public base::GameObject {
public:
    PELOMIRA_CLASS(LevelSelectionLayoutsController)
    double PanelsXMargin = 24;
};

}  // namespace levels
