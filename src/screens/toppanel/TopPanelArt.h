#pragma once
// The top panel's sprites and fonts by name, and small look-ups shared by its elements.
#include <string>

namespace engine {
struct Sprite;
class Font;
}  // namespace engine
namespace base {
class Game;
}

namespace toppanel {

inline constexpr const char* LargeLogoSprite = "toppanel_logo_large";
inline constexpr const char* SmallLogoSprite = "toppanel_logo_small";
inline constexpr const char* TitleSprite = "toppanel_title";
inline constexpr const char* StarSprite = "toppanel_star";
inline constexpr const char* HeartSprite = "toppanel_heart";
inline constexpr const char* BookmarkOptionsSprite = "toppanel_bookmark_options";
inline constexpr const char* BookmarkLifesSprite = "toppanel_bookmark_lives";
inline constexpr const char* BookmarkStarsSprite = "toppanel_bookmark_stars";
inline constexpr const char* CloseButtonSprite = "toppanel_close";
inline constexpr const char* ShadowSprite = "toppanel_shadow";

// The counters' numbers (smaller on the tablet's lower bar) and the pages' titles.
inline constexpr const char* CounterFontFace = "Lato-Black";
inline constexpr double CounterFontSize = 46;
inline constexpr double CounterFontSizeTablet = 40;
inline constexpr const char* SiteTitleFontFace = "Lato-Bold";
inline constexpr double SiteTitleFontSize = 32;

const engine::Sprite* TopPanelSprite(base::Game& game, const std::string& name);
const engine::Font* TopPanelFont(base::Game& game, const char* face, double size);
const engine::Font* CounterFont(base::Game& game);
// Unscaled width and height of a sprite; 0 without one.
double SpriteWidth(const engine::Sprite* s);
double SpriteHeight(const engine::Sprite* s);

}  // namespace toppanel
