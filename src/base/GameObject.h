#pragma once
// Base of the game's screen objects: an engine instance that can reach the Game.
#include "engine/Instance.h"
#include "engine/World.h"
#include "base/Game.h"

namespace base {

class GameObject : public engine::Instance {
public:
    Game& game() const { return *static_cast<Game*>(world().context); }
};

}  // namespace base
