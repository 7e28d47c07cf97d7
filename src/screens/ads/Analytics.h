#pragma once
// The analytics service as the game uses it.
namespace base {
class Game;
}

namespace ads {

// Initialises the analytics service with the platform's tracking identifier; nothing
// where analytics is off (everywhere but Android).
void Analytics_Create(base::Game& game);

}  // namespace ads
