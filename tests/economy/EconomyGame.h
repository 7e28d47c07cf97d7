#pragma once
// A test game for the economy: the preferences set before the main menu room starts (so
// its start-up sees them), and the steps the economy tests share.
#include <functional>
#include <memory>
#include <string>

#include "app/Rooms.h"
#include "base/RoomNames.h"
#include "data/UserPreferences.h"
#include "screens/boot/InitGlobals.h"
#include "screens/engagement/GiftsController.h"
#include "screens/toppanel/Counters.h"
#include "screens/toppanel/TopPanel.h"
#include "screens/toppanel/TopPanelSite.h"
#include "support/TestGame.h"

namespace economytest {

struct GameSetup {
    config::PlatformKind platform = config::PlatformKind::Android;
    int w = 480, h = 854;
    platform::DateTime start{2026, 12, 23, 12, 0, 0};
    // Applied to the loaded preferences before the main menu room starts.
    std::function<void(data::UserPreferences&)> prefs;
    // false: only the start-up objects, no room (the gifts tests drive the controller).
    bool mainMenu = true;
};

class EconomyGame {
public:
    explicit EconomyGame(GameSetup s = {}) {
        tg = std::make_unique<testsupport::TestGame>(testsupport::TestGameOptions{
            .platform = s.platform, .displayWidth = s.w, .displayHeight = s.h, .start = s.start});
        boot::InitGlobals(game());
        if (s.prefs) s.prefs(prefs());
        if (!s.mainMenu) return;
        app::RegisterRooms(game());
        world().startRoom(base::MainMenuRoom);
    }

    base::Game& game() { return tg->game(); }
    engine::World& world() { return tg->world(); }
    data::UserPreferences& prefs() { return game().player.userPreferences; }
    engagement::GiftsController& gifts() { return *world().get(game().giftsController); }
    toppanel::TopPanel& panel() { return *toppanel::FindTopPanel(game()); }
    template <class T>
    T* first() {
        return world().first<T>();
    }

    void step(int frames = 1) { tg->step(frames); }
    bool stepUntil(auto pred, int maxFrames = 900) { return tg->stepUntil(pred, maxFrames); }
    void tap(double x, double y) {
        tg->tap(x, y);
        step();
    }
    // The intro over and the panel standing open on `page` (0 options, 1 lives, 2 stars).
    void openPage(int page) {
        stepUntil([&] { return panel().introAnimationCompleted; });
        toppanel::TopPanel_OpenOnPage(game(), page);
        stepUntil([&] { return panel().isPanelUnfolded; });
    }
    int sounds(const std::string& name) const {
        int n = 0;
        for (const auto& s : tg->audio.played()) n += s == name;
        return n;
    }
    bool logged(const std::string& line) const {
        for (const auto& l : tg->log.recent())
            if (l == line) return true;
        return false;
    }

    std::unique_ptr<testsupport::TestGame> tg;
};

}  // namespace economytest
