#include "screens/menu/MainMenuController.h"

#include <nlohmann/json.hpp>

#include "engine/Geometry.h"
#include "platform/Services.h"
#include "base/Depths.h"
#include "screens/boot/GameRoom.h"
#include "screens/boot/InitGlobals.h"

namespace menu {

MainMenuController::MainMenuController() : resumeTimer_(this, [this] { boot::GameRoom_OnResume(game()); }) {}

void MainMenuController::create() {
    GameObject::create();
    depth = base::Depth::Controller;
    const config::Config& config = game().config;
    boot::ComputeViewportDimensions(game(), config.DisplayWidth, config.DisplayHeight);
    pausesSeen_ = game().services.lifecycle->pauses();
}

void MainMenuController::update(double dt) {
    GameObject::update(dt);
    checkPause();
}

// The lifecycle service holds "paused" for as long as the game is in the background and
// counts each trip there. A new trip runs the pause handling; every frame of a report
// restarts the resume timer, so the resume handling runs once, ten frames after the last.
void MainMenuController::checkPause() {
    const platform::Lifecycle& lifecycle = *game().services.lifecycle;
    const bool newTrip = lifecycle.pauses() != pausesSeen_;
    pausesSeen_ = lifecycle.pauses();
    if (newTrip) boot::GameRoom_OnPause(game());
    if (newTrip || lifecycle.paused())
        resumeTimer_.start(static_cast<double>(ResumeDelayFrames) / engine::FramesPerSecond);
    pauseReported_ = lifecycle.paused();
}

void MainMenuController::dumpFields(nlohmann::json& out) const {
    out["paused"] = pauseReported_;
    if (resumeTimer_.running()) out["resumeTimerFrames"] = resumeTimer_.remainingFrames();
}

}  // namespace menu
