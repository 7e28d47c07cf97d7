#pragma once
// Drives the player poll; one for the whole run, created at start-up and kept in
// Game::pollController.
#include "base/GameObject.h"
#include "engine/Ref.h"
#include "screens/engagement/Poll.h"

namespace engagement {

class PollController : public base::GameObject {
public:
    PELOMIRA_CLASS(PollController)
    void create() override;
    void dumpFields(nlohmann::json& out) const override;

    double PollShowDelay = 0.01;
    engine::Ref<Poll> poll;  // the shown poll, none while no poll is shown
};

}  // namespace engagement
