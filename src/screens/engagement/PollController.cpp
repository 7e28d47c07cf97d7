#include "screens/engagement/PollController.h"

#include <nlohmann/json.hpp>

#include "base/Depths.h"

namespace engagement {

void PollController::create() {
    GameObject::create();
    persistent = true;
    depth = base::Depth::Controller;
}

void PollController::dumpFields(nlohmann::json& out) const {
    out["persistent"] = persistent;
    out["poll"] = poll.id;
}

}  // namespace engagement
