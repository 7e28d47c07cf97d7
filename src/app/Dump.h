#pragma once
// The state dump: frame, room, view, every live instance with its exposed fields, the
// player's state and what the game said, showed, opened and played.
#include <nlohmann/json.hpp>

namespace engine {
class World;
}
namespace base {
class Game;
}

namespace app {

nlohmann::json DumpWorld(const engine::World& world);
nlohmann::json DumpGame(const base::Game& game);

}  // namespace app
