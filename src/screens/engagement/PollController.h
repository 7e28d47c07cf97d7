#pragma once
// Drives the player poll; one for the whole run, created at start-up and kept in
// Game::pollController. The poll itself comes with its own feature.
#include "engine/Ref.h"
#include "base/GameObject.h"

namespace engagement {

class Poll;

class PollController : public base::GameObject {
public:
    PELOMIRA_CLASS(PollController)
    void create() override;
    void dumpFields(nlohmann::json& out) const override;

    double PollShowDelay = 0.01;
    engine::Ref<Poll> poll;  // the shown poll, none while no poll is shown
};

}  // namespace engagement
