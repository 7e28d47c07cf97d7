#pragma once
#include "base/RoomNames.h"

namespace base {
class Game;
}

namespace app {

// Adds the loading room (one LoadingController) and the main menu room (one
// MainMenuController) to the game's world.
void RegisterRooms(base::Game& game);

}  // namespace app
