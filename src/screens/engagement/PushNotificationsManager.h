#pragma once
// The lives-full local notification; one for the whole run, created at start-up and kept
// in Game::pushNotificationsManager.
#include "base/GameObject.h"

namespace engagement {

class PushNotificationsManager : public base::GameObject {
public:
    PELOMIRA_CLASS(PushNotificationsManager)
    void create() override;
    void dumpFields(nlohmann::json& out) const override;
};

}  // namespace engagement
