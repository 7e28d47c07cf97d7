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

// Top panel, counters and pages (screens/toppanel).

// Level selection (screens/levels).

// Game panel and its elements (screens/gameplay).
// Elements: the question area's pictures lie right on the panel, the texts and answers
// above them, the lifelines and the solved answer's glow above those, the lost-life heart
// on top.
inline constexpr int QuestionBck = -10;
inline constexpr int QuestionImage = -10;
inline constexpr int Question = -12;
inline constexpr int AnswerButton = -12;
inline constexpr int LevelCompletedStars = -12;
inline constexpr int NextLevelButton = -12;
inline constexpr int Lifeline = -14;
inline constexpr int LevelCompletedAnswerAnimation = -14;
inline constexpr int LooseLifeAnimation = -16;

}  // namespace base::Depth
