#include "engagement/PushNotificationsManager.h"

#include <nlohmann/json.hpp>

#include "shell/Depths.h"

namespace engagement {

void PushNotificationsManager::create() {
    persistent = true;
    depth = shell::Depth::Controller;
}

void PushNotificationsManager::dumpFields(nlohmann::json& out) const { out["persistent"] = persistent; }

}  // namespace engagement
