#pragma once
// Drawing depths of the game's screen objects, in one place so that layers never collide.
// A lower depth is drawn later, on top.
namespace base::Depth {

// Objects that draw nothing (controllers, the long-lived engagement objects).
inline constexpr int Controller = 0;
inline constexpr int LoadingRoomLogo = 0;
// The loading room's fades cover the logo.
inline constexpr int LoadingRoomFade = -100;

// Confetti showers: the front pieces above the panels, the back ones behind them.
inline constexpr int ConfettiDepth = -60;
inline constexpr int BackgroundConfettiDepth = 60;

// Main menu and world list (screens/menu).

// Top panel, counters and pages (screens/toppanel). The panel and its veil lie over every
// screen of the main menu room; its bar elements, bookmarks and pages over the panel.
inline constexpr int TopPanelDepth = -1000;
inline constexpr int TopPanelBarDepth = -1010;
inline constexpr int TopPanelBookmarkDepth = -1020;
inline constexpr int TopPanelSiteDepth = -1030;

// Level selection (screens/levels).

// Game panel and its elements (screens/gameplay).

}  // namespace base::Depth
