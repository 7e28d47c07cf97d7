#pragma once
// A level tile of the level selection.
#include <optional>

#include "base/GameObject.h"
#include "data/Catalogue.h"
#include "engine/Geometry.h"

namespace levels {

class LevelPanel : public base::GameObject {
public:
    PELOMIRA_CLASS(LevelPanel)

    std::optional<data::LevelTransfer> levelTransferObj;
    int levelState = -1;
    engine::Color color;
    int levelNumber = -1;
    int drawPanelImage = 1;
};

}  // namespace levels
