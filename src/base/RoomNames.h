#pragma once
// The game's rooms, by the names the dump and --room show.
namespace base {

inline constexpr const char* LoadingRoom = "loading";
inline constexpr const char* MainMenuRoom = "main_menu";

}  // namespace base
