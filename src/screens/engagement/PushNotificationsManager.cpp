#include "screens/engagement/PushNotificationsManager.h"

#include <nlohmann/json.hpp>

#include "base/Depths.h"

namespace engagement {

void PushNotificationsManager::create() {
    GameObject::create();
    persistent = true;
    depth = base::Depth::Controller;
}

void PushNotificationsManager::dumpFields(nlohmann::json& out) const { out["persistent"] = persistent; }

}  // namespace engagement
