// Save-date text and Unix seconds.
#include <gtest/gtest.h>

#include "base/Dates.h"
#include "support/TestGame.h"

using platform::DateTime;
using testsupport::TestGame;

TEST(Dates, SaveDateTextHasNoLeadingZeros) {
    struct Case {
        DateTime when;
        const char* text;
    };
    const Case cases[] = {
        {{2016, 3, 5, 10, 0, 0}, "5/3/2016"},
        {{2016, 12, 25, 23, 59, 59}, "25/12/2016"},
        {{2017, 1, 1, 0, 0, 0}, "1/1/2017"},
    };
    for (const Case& c : cases) {
        TestGame tg({.start = c.when});
        EXPECT_EQ(base::getDate(tg.game()), c.text);
    }
}

TEST(Dates, SameDayGivesTheSameTextAndTheNextDayDiffers) {
    TestGame tg({.start = {2017, 1, 1, 0, 0, 1}});
    const std::string morning = base::getDate(tg.game());
    tg.clock.advanceSeconds(23 * 3600 + 59 * 60 + 58);  // 23:59:59
    EXPECT_EQ(base::getDate(tg.game()), morning);
    tg.clock.advanceSeconds(1);
    EXPECT_EQ(base::getDate(tg.game()), "2/1/2017");
}

TEST(Dates, UnixSecondsFromTheEpoch) {
    const DateTime epoch{1970, 1, 1, 0, 0, 0};
    EXPECT_EQ(base::date_unix(epoch), 0);
    EXPECT_EQ(base::date_from_unix(0), epoch);
    EXPECT_EQ(base::date_unix({1970, 1, 2, 0, 0, 1}), 86401);
    EXPECT_EQ(base::date_unix({2000, 3, 1, 0, 0, 0}), 951868800);
    EXPECT_EQ(base::date_from_unix(-1), (DateTime{1969, 12, 31, 23, 59, 59}));
}

TEST(Dates, RoundTripToTheSecond) {
    const DateTime dates[] = {
        {1970, 1, 1, 0, 0, 0},     {1999, 12, 31, 23, 59, 59}, {2000, 2, 29, 12, 30, 15},
        {2024, 2, 29, 0, 0, 1},    {2026, 12, 23, 12, 0, 0},   {2038, 1, 19, 3, 14, 8},
        {2100, 3, 1, 6, 7, 8},     {1969, 7, 20, 20, 17, 40},
    };
    for (const DateTime& d : dates) EXPECT_EQ(base::date_from_unix(base::date_unix(d)), d) << d.toString();
}

TEST(Dates, NowFollowsTheClock) {
    TestGame tg({.start = {2026, 1, 1, 12, 0, 0}});
    const int64_t before = base::date_now(tg.game());
    EXPECT_EQ(before, base::date_unix({2026, 1, 1, 12, 0, 0}));
    tg.step(60);
    EXPECT_EQ(base::date_now(tg.game()), before + 1);
}
