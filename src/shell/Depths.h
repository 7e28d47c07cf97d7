#pragma once
// Drawing depths of the shell's screen objects. A lower depth is drawn later, on top.
namespace shell::Depth {

// Objects that draw nothing (controllers, the long-lived engagement objects).
inline constexpr int Controller = 0;
inline constexpr int LoadingRoomLogo = 0;
// The loading room's fades cover the logo.
inline constexpr int LoadingRoomFade = -100;

}  // namespace shell::Depth
