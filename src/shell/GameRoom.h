#pragma once
// What happens when the operating system sends the game to the background and brings it
// back. The main menu controller notices both and calls these.
namespace shell {

class Game;

void GameRoom_OnPause(Game& game);
void GameRoom_OnResume(Game& game);

}  // namespace shell
