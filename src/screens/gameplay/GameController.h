#pragma once
// One visit to the levels of a world, from the chosen tile to the panel closing.
#include "base/GameObject.h"

namespace gameplay {

class GameController : public base::GameObject {
public:
    PELOMIRA_CLASS(GameController)
};

}  // namespace gameplay
