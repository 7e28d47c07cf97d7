#pragma once
// The player's state and the run-time values, as the state dump shows them.
#include <nlohmann/json.hpp>

namespace base {

class Game;

nlohmann::json DumpPlayerState(const Game& game);

}  // namespace base
