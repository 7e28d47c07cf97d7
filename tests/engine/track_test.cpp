/*
 * Checks how a track, straight or smoothed, open or closed, turns a fraction of its length into a
 * point and a direction, and how a track is read from text. The tests build a Track from its
 * points and two flags, smooth first and closed second, then compare position, direction and
 * length with values worked out by hand. Fractions count distance along the whole path, so a
 * stop's expected point depends on every leg before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Track.h"

namespace {

using engine::Track;
using Point = Track::Point;

// The fraction goes into the failure message because several tests call this in a loop over stops.
// The tight default suits straight legs; interior points of smooth tracks pass 1e-6 instead.
void expectAt(const Track& t, double fraction, Point want, double tolerance = 1e-9) {
    const Point p = t.position(fraction);
    EXPECT_NEAR(p.x, want.x, tolerance) << "at " << fraction;
    EXPECT_NEAR(p.y, want.y, tolerance) << "at " << fraction;
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct Stop {
    double fraction;
    Point at;
};

TEST(TrackTest, StraightLineByFractionOfLength) {
    const Track t({{0, 0}, {100, 0}}, false, false);
    EXPECT_DOUBLE_EQ(t.length(), 100);
    // An open track holds its ends: -0.5 gives the first point and 1.5 the last.
    for (Stop s : {Stop{0, {0, 0}}, Stop{0.5, {50, 0}}, Stop{1, {100, 0}}, Stop{-0.5, {0, 0}}, Stop{1.5, {100, 0}}})
        expectAt(t, s.fraction, s.at);
}

TEST(TrackTest, LShapeIsParameterisedByArcLength) {
    // 300 across, then 100 down: the corner sits at 0.75, not at the middle.
    const Track t({{0, 0}, {300, 0}, {300, 100}}, false, false);
    EXPECT_DOUBLE_EQ(t.length(), 400);
    // At 0.875 the distance is 350 of 400: 300 use up the first leg and 50 are left for the
    // second, giving (300, 50).
    for (Stop s : {Stop{0, {0, 0}}, Stop{0.5, {200, 0}}, Stop{0.75, {300, 0}}, Stop{0.875, {300, 50}}, Stop{1, {300, 100}}})
        expectAt(t, s.fraction, s.at);
    EXPECT_NEAR(t.direction(0.25), 0, 1e-9);
    EXPECT_NEAR(t.direction(0.9), 270, 1e-9);  // down the screen
}

TEST(TrackTest, ClosedTrackWrapsAround) {
    const Track t({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, false, true);
    EXPECT_DOUBLE_EQ(t.length(), 400);
    expectAt(t, 1, {0, 0});
    expectAt(t, 0.25, {100, 0});
    expectAt(t, 1.25, {100, 0});
    // Wraps to 0.75, which is 300 along and so the fourth point. Without the closing leg the
    // length would be 300 and these fractions would land elsewhere.
    expectAt(t, -0.25, {0, 100});
    expectAt(t, 0.875, {0, 50});
    EXPECT_NEAR(t.direction(0.875), 90, 1e-9);  // back up to the start
}

TEST(TrackTest, SmoothTrackPassesThroughItsPointsAtEvenSpeed) {
    const Track t({{0, 0}, {100, 50}, {200, 0}}, true, false);
    expectAt(t, 0, {0, 0});
    expectAt(t, 1, {200, 0});
    expectAt(t, 0.5, {100, 50}, 1e-6);  // symmetric, so the middle point is half way
    // The two straight chords add up to about 223.6, and a curve through the same three points
    // must be longer.
    EXPECT_GT(t.length(), 2 * std::hypot(100, 50));

    const int steps = 20;
    for (int i = 0; i < steps; ++i) {
        const double step = distance(t.position(double(i) / steps), t.position(double(i + 1) / steps));
        // Equal fractions must cover equal distances, here within 1 percent. The slack is needed
        // because a chord is slightly shorter than the arc it spans.
        EXPECT_NEAR(step, t.length() / steps, t.length() / steps * 0.01) << "step " << i;
    }
}

TEST(TrackTest, SmoothClosedTrackJoinsUp) {
    const Track t({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, true);
    expectAt(t, 0, {0, 0});
    expectAt(t, 1, {0, 0});
    expectAt(t, 0.25, {100, 0}, 1e-6);
    // The two fractions lie 0.002 of the length apart across the seam, so a gap where the ends
    // meet would break the 0.003 limit.
    EXPECT_LT(distance(t.position(0.999), t.position(0.001)), t.length() * 0.003);
}

TEST(TrackTest, DegenerateTracks) {
    const Track empty;
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(empty.position(0.5), (Point{0, 0}));

    const Track single({{7, 8}}, true, true);
    EXPECT_EQ(single.position(0.3), (Point{7, 8}));

    // A repeated point adds no length and does not stop the track.
    const Track repeated({{0, 0}, {0, 0}, {10, 0}}, false, false);
    EXPECT_DOUBLE_EQ(repeated.length(), 10);
    expectAt(repeated, 0.5, {5, 0});
    // The first leg has no length and so no direction; 0 is the direction of the leg to (10, 0).
    EXPECT_NEAR(repeated.direction(0), 0, 1e-9);
}

TEST(TrackTest, ParsesTheTextFormat) {
    const auto t = Track::parse(
        "# carousel\r\n"
        "smooth 1\r\n"
        "\n"
        "closed 0   # open ends\n"
        "point 60 400\n"
        "  point\t360.5   -30\n"
        "point 660 4e2");
    // Stops the test here on failure, since the lines below dereference the result.
    ASSERT_TRUE(t.has_value());
    EXPECT_TRUE(t->smooth());
    EXPECT_FALSE(t->closed());
    EXPECT_EQ(t->points(), (std::vector<Point>{{60, 400}, {360.5, -30}, {660, 400}}));
    expectAt(*t, 1, {660, 400});
}

TEST(TrackTest, RefusesBadTextNamingTheLine) {
    struct Bad {
        const char* text;
        const char* line;
    };
    for (Bad b : {Bad{"point 1 2\npoint 3", "line 2"}, Bad{"point a 2", "line 1"},
                  Bad{"point 1 2 3", "line 1"}, Bad{"smooth 2\npoint 1 2", "line 1"},
                  Bad{"point 1 2\n\nclosed", "line 3"}, Bad{"point 1 2\nwobble 1", "line 2"},
                  Bad{"# nothing\n", "line 1"}, Bad{"point 1 nan", "line 1"},
                  Bad{"point 0 0\npoint 1e308 -1e308", "line 2"}}) {
        std::string error;
        EXPECT_FALSE(Track::parse(b.text, &error).has_value()) << b.text;
        EXPECT_NE(error.find(b.line), std::string::npos) << b.text << " -> " << error;
    }
}

}  // namespace
