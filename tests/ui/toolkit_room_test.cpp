// The gallery room drawn off-screen: every widget where it belongs, and each one reachable.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/SdlCanvas.h"
#include "support/TestGame.h"
#include "ui/Confetti.h"
#include "ui/CoverFlow.h"
#include "ui/GridView.h"
#include "ui/TextView.h"
#include "ui/ToolkitRoom.h"
#include "ui/ToolkitTile.h"

namespace {

using testsupport::TestGame;

class ToolkitRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::RegisterToolkitRoom(tg.game());
        tg.world().startRoom(ui::ToolkitRoomName);
        tg.step();
    }
    TestGame tg;
};

TEST_F(ToolkitRoomTest, HoldsEveryWidget) {
    EXPECT_EQ(tg.world().room(), "toolkit");
    EXPECT_EQ(tg.world().count<ui::ToolkitTile>(), 30);
    EXPECT_EQ(tg.world().count<ui::CoverFlowPanel>(), 7);
    EXPECT_EQ(tg.world().count<ui::TextView>(), 1);
    ui::GridView* grid = tg.world().first<ui::GridView>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->noscroll, 0);
    EXPECT_EQ(tg.log.contains("unreadable"), false);
}

TEST_F(ToolkitRoomTest, TypedTextReachesTheTextView) {
    ui::ToolkitRoom_TypeText(tg.game(), "Zażółć ");
    ui::ToolkitRoom_TypeText(tg.game(), "gęślą");
    ui::ToolkitRoom_Backspace(tg.game());
    nlohmann::json dump;
    tg.world().first<ui::TextView>()->dumpFields(dump);
    EXPECT_EQ(dump["text"], "Zażółć gęśl");
    EXPECT_GT(tg.world().first<ui::TextView>()->textWidth, 0);
}

TEST_F(ToolkitRoomTest, ButtonsLaunchAndFadeTheShower) {
    tg.tap(520, 1020 + 84);
    tg.step();
    EXPECT_EQ(tg.world().count<ui::Confetti>(), 1);
    EXPECT_EQ(tg.world().count<ui::BackgroundConfetti>(), 1);
    tg.step(60);
    tg.tap(520, 1020 + 180);
    EXPECT_TRUE(tg.stepUntil([&] { return tg.world().count<ui::ParticleEffect>() == 0; }, 32));
}

TEST_F(ToolkitRoomTest, RendersTheGallery) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    auto canvas = engine::SdlCanvas::createOffscreen(720, 1281, 720, 1281);
    ASSERT_NE(canvas, nullptr);
    tg.tap(520, 1020 + 84);  // some confetti in the picture
    tg.step(40);
    canvas->beginFrame();
    tg.world().draw(*canvas);
    canvas->endFrame();
    canvas->savePng(std::string(PELOMIRA_BINARY_DIR) + "/toolkit_room.png");
    const engine::PixelImage px = canvas->readPixels();

    auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12;
    };
    // The room's navy backdrop at the left edge between the sections.
    EXPECT_TRUE(near(px.color(4, 630), engine::Color{31, 60, 127})) << int(px.color(4, 630).r);
    // Tile 1 (orange) in the grid's first column; the section card around it is white.
    EXPECT_TRUE(near(px.color(110, 250), engine::Color{239, 109, 34}));
    EXPECT_TRUE(near(px.color(36, 140), engine::Color::white()));
    // The front card (the fourth, location blue) in the middle of the carousel.
    EXPECT_TRUE(near(px.color(300, 780), engine::Color{62, 77, 161}));
    // The text field is white inside its border.
    EXPECT_TRUE(near(px.color(200, 1120), engine::Color::white()));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
