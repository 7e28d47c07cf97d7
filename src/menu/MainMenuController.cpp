#include "menu/MainMenuController.h"

#include <nlohmann/json.hpp>

#include "engine/Geometry.h"
#include "platform/Services.h"
#include "shell/Depths.h"
#include "shell/GameRoom.h"

namespace menu {

MainMenuController::MainMenuController() : resumeTimer_(this, [this] { shell::GameRoom_OnResume(game()); }) {}

void MainMenuController::create() { depth = shell::Depth::Controller; }

void MainMenuController::update(double dt) { checkPause(); }

// The lifecycle service holds "paused" for as long as the game is in the background. The
// pause handling runs when the report starts; every frame of the report restarts the
// resume timer, so the resume handling runs once, ten frames after the last report.
void MainMenuController::checkPause() {
    const platform::Lifecycle* lifecycle = game().services.lifecycle;
    const bool paused = lifecycle && lifecycle->paused();
    if (paused && !pauseReported_) shell::GameRoom_OnPause(game());
    if (paused) resumeTimer_.start(static_cast<double>(ResumeDelayFrames) / engine::FramesPerSecond);
    pauseReported_ = paused;
}

void MainMenuController::dumpFields(nlohmann::json& out) const {
    out["paused"] = pauseReported_;
    if (resumeTimer_.running()) out["resumeTimerFrames"] = resumeTimer_.remainingFrames();
}

}  // namespace menu
