#include "support/TestGame.h"

namespace testsupport {

TestGame::TestGame(TestGameOptions o) : clock(o.start) {
    dataDir = o.dataDir.empty() ? tempDir.path() / "data" : o.dataDir;
    contentDir = o.contentDir.empty() ? std::filesystem::path(PELOMIRA_CONTENT_DIR) : o.contentDir;
    std::filesystem::create_directories(dataDir);
    auto logFn = [this](const std::string& s) { log.line(s); };
    sprites = std::make_unique<engine::SpriteStore>(logFn);
    sprites->loadManifest((contentDir / "sprites").string());
    fonts = std::make_unique<engine::FontStore>((contentDir / "fonts").string(), logFn);

    base::Services s;
    s.log = &log;
    s.dialogs = &dialogs;
    s.clock = &clock;
    s.storage = platform::Storage{dataDir, contentDir};
    s.audio = &audio;
    s.urls = &urls;
    s.lifecycle = &lifecycle;
    s.random = &random;
    s.analytics = &analytics;
    s.notifications = &notifications;
    s.ads = &ads;
    s.sprites = sprites.get();
    s.fonts = fonts.get();
    s.preloadTextures = [] {};
    s.setDisplay = [this](int w, int h) {
        displaySetW = w;
        displaySetH = h;
    };
    s.displayWidth = o.displayWidth;
    s.displayHeight = o.displayHeight;
    game_ = std::make_unique<base::Game>(std::move(s), o.platform);
    game_->world.viewHeight = 720.0 * o.displayHeight / o.displayWidth;
}

TestGame::~TestGame() { game_.reset(); }

void TestGame::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock.advanceFrame(1.0 / 60);
        world().step(1.0 / 60);
        if (canvas) world().draw(*canvas);
        world().endFrame();
    }
}

void TestGame::tap(double x, double y) {
    press(x, y);
    step();
    release(x, y);
}

void TestGame::back() {
    world().queueInput({engine::InputEvent::BackPress});
    step();
    world().queueInput({engine::InputEvent::BackRelease});
}

}  // namespace testsupport
