#pragma once
// Starts a test game in the loading room, as the app does.
#include <memory>

#include "app/Rooms.h"
#include "support/TestGame.h"

namespace shelltest {

inline std::unique_ptr<testsupport::TestGame> StartInLoadingRoom(testsupport::TestGameOptions o = {}) {
    auto tg = std::make_unique<testsupport::TestGame>(std::move(o));
    app::RegisterRooms(tg->game());
    tg->world().startRoom(base::LoadingRoom);
    return tg;
}

// Steps until the main menu room has started; the number of frames it took, or -1.
inline int StepToMainMenu(testsupport::TestGame& tg, int maxFrames = 600) {
    for (int frames = 0; frames <= maxFrames; ++frames) {
        if (tg.world().room() == base::MainMenuRoom) return frames;
        tg.step();
    }
    return -1;
}

inline int CountLines(const platform::MemoryLog& log, const std::string& text) {
    int n = 0;
    for (const auto& line : log.recent()) n += line == text;
    return n;
}

}  // namespace shelltest
