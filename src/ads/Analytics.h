#pragma once
// The analytics service as the game uses it.
namespace shell {
class Game;
}

namespace ads {

// Initialises the analytics service with the platform's tracking identifier; nothing
// where analytics is off (everywhere but Android).
void Analytics_Create(shell::Game& game);

}  // namespace ads
