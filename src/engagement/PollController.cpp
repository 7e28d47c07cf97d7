#include "engagement/PollController.h"

#include <nlohmann/json.hpp>

#include "shell/Depths.h"

namespace engagement {

void PollController::create() {
    persistent = true;
    depth = shell::Depth::Controller;
}

void PollController::dumpFields(nlohmann::json& out) const {
    out["persistent"] = persistent;
    out["poll"] = poll.id;
}

}  // namespace engagement
