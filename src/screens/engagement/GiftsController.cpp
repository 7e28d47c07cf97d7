#include "screens/engagement/GiftsController.h"

#include <nlohmann/json.hpp>

#include "base/Depths.h"

namespace engagement {

void GiftsController::create() {
    GameObject::create();
    persistent = true;
    depth = base::Depth::Controller;
}

void GiftsController::dumpFields(nlohmann::json& out) const { out["persistent"] = persistent; }

}  // namespace engagement
