#pragma once
// The main menu room's controller. So far it sets the view for the room and notices when
// the operating system sends the game to the background, running the pause and resume
// handling; the world list, the top panel and the back key come with the main menu screen.
#include "engine/Timer.h"
#include "base/GameObject.h"

namespace menu {

class MainMenuController : public base::GameObject {
public:
    PELOMIRA_CLASS(MainMenuController)
    static constexpr int ResumeDelayFrames = 10;

    MainMenuController();
    void create() override;
    void update(double dt) override;
    void dumpFields(nlohmann::json& out) const override;

private:
    void checkPause();

    bool pauseReported_ = false;
    int pausesSeen_ = 0;
    engine::Timer resumeTimer_;
};

}  // namespace menu
