#include "engagement/GiftsController.h"

#include <nlohmann/json.hpp>

#include "shell/Depths.h"

namespace engagement {

void GiftsController::create() {
    persistent = true;
    depth = shell::Depth::Controller;
}

void GiftsController::dumpFields(nlohmann::json& out) const { out["persistent"] = persistent; }

}  // namespace engagement
