#pragma once
// The one object that holds the game's state: configuration, services, the world, the
// player's data and the run-time values. Nothing is a C++ global, so tests can run several
// games side by side. Every screen object reaches it through GameObject::game().
#include <functional>

#include "engine/World.h"
#include "platform/Storage.h"
#include "shell/Config.h"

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
}  // namespace platform

namespace engine {
class SpriteStore;
class FontStore;
}  // namespace engine

namespace shell {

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
    engine::SpriteStore* sprites = nullptr;
    engine::FontStore* fonts = nullptr;
    // The device's display in pixels (the desktop build ignores it and uses 480 x 854).
    int displayWidth = 480, displayHeight = 854;
    // Uploads every texture of the game to the renderer (no-op without one).
    std::function<void()> preloadTextures;
    // Sets the window to w x h pixels and the view to 720 x (720 * h / w) units.
    std::function<void(int w, int h)> setDisplay;
};

class Game {
public:
    explicit Game(Services s, PlatformKind platform = PlatformKind::Desktop);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Services services;
    PlatformKind platform;
    Config config;
    engine::World world;
};

}  // namespace shell
