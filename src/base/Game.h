#pragma once
// The one object that holds the game's state: configuration, services, the world, the
// player's data and the run-time values. Nothing is a C++ global, so tests can run several
// games side by side. Every screen object reaches it through GameObject::game().
#include <cstdint>
#include <functional>
#include <optional>

#include "data/DataContext.h"
#include "data/PlayerState.h"
#include "engine/Ref.h"
#include "engine/World.h"
#include "platform/Storage.h"
#include "config/Config.h"

namespace platform {
class Log;
class Dialogs;
class Clock;
class Audio;
class UrlOpener;
class Lifecycle;
class Random;
class Analytics;
class Notifications;
class Ads;
}  // namespace platform

namespace engine {
class SpriteStore;
class FontStore;
}  // namespace engine

namespace engagement {
class PollController;
class GiftsController;
class PushNotificationsManager;
}  // namespace engagement
namespace levels {
class LevelSelectionLayoutsController;
class LevelPanel;
}  // namespace levels

namespace base {

struct Services {
    platform::Log* log = nullptr;
    platform::Dialogs* dialogs = nullptr;
    platform::Clock* clock = nullptr;
    platform::Storage storage;
    platform::Audio* audio = nullptr;
    platform::UrlOpener* urls = nullptr;
    platform::Lifecycle* lifecycle = nullptr;
    platform::Random* random = nullptr;
    platform::Analytics* analytics = nullptr;
    platform::Notifications* notifications = nullptr;
    platform::Ads* ads = nullptr;
    engine::SpriteStore* sprites = nullptr;
    engine::FontStore* fonts = nullptr;
    // The device's display in pixels (the desktop build ignores it and uses 480 x 854).
    int displayWidth = 480, displayHeight = 854;
    // Uploads every texture of the game to the renderer (no-op without one).
    std::function<void()> preloadTextures;
    // Sets the window to w x h pixels and the view to 720 x (720 * h / w) units.
    std::function<void(int w, int h)> setDisplay;
    // A seed given on the command line (--seed N). It wins over RandomSeed, so a run can
    // be repeated exactly whatever the configuration says.
    std::optional<uint32_t> fixedSeed;
};

class Game {
public:
    explicit Game(Services s, config::PlatformKind platform = config::PlatformKind::Desktop);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Services services;
    config::PlatformKind platform;
    config::Config config;
    engine::World world;

    // The player's preferences and progress, loaded by InitGlobals; they live for the run.
    data::PlayerState player;
    // What the data functions need, built from the members above.
    data::DataContext dataContext();

    // Run-time values; InitGlobals gives them their start values.
    int currentLevelId = -1;
    int currentLevelNumber = -1;
    engine::Ref<engagement::PollController> pollController;
    int currentWorldsGroup = 0;
    engine::Ref<engagement::GiftsController> giftsController;
    engine::Ref<engagement::PushNotificationsManager> pushNotificationsManager;
    int bannerAdsLoaded = 0;
    int v4vcTypeClicked = 1;
    engine::Ref<levels::LevelSelectionLayoutsController> levelSelectionLayoutsController;
    engine::Ref<levels::LevelPanel> clickedLevelPanel;

    // Main menu and world list.

    // Top panel.

    // Level selection.

    // Game panel.
};

}  // namespace base
