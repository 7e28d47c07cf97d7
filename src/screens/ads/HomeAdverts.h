#pragma once
// What the main menu offers at the start of a run: the house advert of this start, if the
// rotation has one, or else the home interstitial of this start, where interstitials run.
// One start is counted for each. Both would cover the same screen, so a start that shows a
// house advert does not offer the home interstitial as well.
namespace base {
class Game;
}

namespace ads {

// Nothing in a --play start, which opens a level at once for the people who write the
// questions: neither advert, and no game start counted.
void ScheduleHomeAdverts(base::Game& game);

// Whether this run was started with --play and its level is still being opened.
bool PlayOptionStart(base::Game& game);

}  // namespace ads
