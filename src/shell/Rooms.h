#pragma once
// The game's rooms, by the names the dump shows.
namespace shell {

class Game;

inline constexpr const char* LoadingRoom = "loading";
inline constexpr const char* MainMenuRoom = "main_menu";

// Adds the loading room (one LoadingController) and the main menu room (one
// MainMenuController) to the game's world.
void RegisterRooms(Game& game);

}  // namespace shell
