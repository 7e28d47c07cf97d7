#include <gtest/gtest.h>

#include "app/Letterbox.h"

using app::FitView;
using app::PixelBox;

TEST(Letterbox, FitsTheViewWithBarsWhereTheShapesDiffer) {
    struct Case {
        int windowW, windowH;
        PixelBox box;
    } cases[] = {
        {480, 854, {0, 0, 480, 854}},      // the phone shape itself
        {960, 1708, {0, 0, 960, 1708}},    // twice as large: no bars, crisp at 2x
        {1280, 854, {400, 0, 480, 854}},   // wide window: bars left and right
        {480, 1200, {0, 173, 480, 854}},   // tall window: bars above and below
        {240, 427, {0, 0, 240, 427}},      // smaller than the phone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        EXPECT_EQ(FitView(c.windowW, c.windowH, 480, 854), c.box);
    }
}

TEST(Letterbox, MapsThePointerThroughTheSameScaling) {
    const PixelBox box = FitView(1280, 854, 480, 854);
    double x, y;
    app::WindowToView(400, 0, box, 720, 1281, x, y);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 0);
    app::WindowToView(640, 427, box, 720, 1281, x, y);
    EXPECT_DOUBLE_EQ(x, 360);
    EXPECT_DOUBLE_EQ(y, 640.5);
    app::WindowToView(100, 427, box, 720, 1281, x, y);  // on a bar
    EXPECT_LT(x, 0);
}

TEST(Letterbox, FirstWindowFitsALowScreen) {
    int w, h;
    app::FirstWindowSize(480, 854, 1920, 1080, w, h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(480, 854));
    app::FirstWindowSize(480, 854, 1366, 768, w, h);  // a laptop screen under 854 pixels
    EXPECT_EQ(h, 691);
    EXPECT_EQ(w, 388);
}
