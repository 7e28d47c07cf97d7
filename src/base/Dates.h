#pragma once
// Date helpers. Unix seconds count from 1970-01-01 00:00:00 on the same local calendar as
// the platform's date-time values, so conversions are exact both ways.
#include <cstdint>
#include <string>

#include "platform/Clock.h"

namespace base {

class Game;

// Today's local date as "day/month/year" without leading zeros (5/3/2016); the
// preferences compare it to reset their daily counters.
std::string getDate(const Game& game);
int64_t date_unix(const platform::DateTime& t);
int64_t date_now(const Game& game);
platform::DateTime date_from_unix(int64_t seconds);

}  // namespace base
