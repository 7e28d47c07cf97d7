#include "base/Dates.h"

#include "base/Game.h"

namespace base {

std::string getDate(const Game& game) {
    const platform::DateTime t = game.services.clock->now();
    return std::to_string(t.day) + "/" + std::to_string(t.month) + "/" + std::to_string(t.year);
}

// Date-times carry whole seconds, so there is nothing to round.
int64_t date_unix(const platform::DateTime& t) { return t.toUnix(); }

int64_t date_now(const Game& game) { return date_unix(game.services.clock->now()); }

platform::DateTime date_from_unix(int64_t seconds) { return platform::DateTime::fromUnix(seconds); }

}  // namespace base
