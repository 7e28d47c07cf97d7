#include "screens/engagement/PollController.h"

#include <nlohmann/json.hpp>

#include "base/Depths.h"
#include "platform/Log.h"

namespace engagement {

void PollController::create() {
    GameObject::create();
    persistent = true;
    depth = base::Depth::Controller;
}

void PollController::offerPoll() {
    if (game().player.userPreferences.pollCompleted != 0) return;
    createPoll();
    schedulePoll();
}

void PollController::createPoll() {
    // One poll at a time: a second offer replaces nothing and adds nothing.
    if (world().get(poll)) return;
    Poll* p = world().create<Poll>(world().viewWidth / 2, world().viewHeight / 2);
    poll = p->ref<Poll>();
    game().services.log->line("create poll");
    p->createCloseButton();
    p->createOkButton();
    p->createAnswerButtons();
}

void PollController::schedulePoll() { showTimer_.start(PollShowDelay); }

void PollController::nextPage() {
    Poll* p = world().get(poll);
    if (!p) return;
    p->turnPage();
}

void PollController::closePoll() {
    Poll* p = world().get(poll);
    if (!p) return;
    // A close during a page change ends the poll instead of fading the next page in.
    p->close();
}

void PollController::dumpFields(nlohmann::json& out) const {
    out["persistent"] = persistent;
    out["poll"] = poll.id;
    out["PollShowDelay"] = PollShowDelay;
}

}  // namespace engagement
