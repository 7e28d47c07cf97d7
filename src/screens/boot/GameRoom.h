#pragma once
// What happens when the operating system sends the game to the background and brings it
// back. The main menu controller notices both and calls these.
namespace base {
class Game;
}

namespace boot {

void GameRoom_OnPause(base::Game& game);
void GameRoom_OnResume(base::Game& game);

}  // namespace boot
