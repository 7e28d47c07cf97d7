// Background and foreground as the main menu notices them.
#include <gtest/gtest.h>

#include "boot/Boot.h"
#include "ui/ParticleEffect.h"

using shelltest::CountLines;

namespace {

struct InMainMenu : ::testing::Test {
    void SetUp() override {
        tg = shelltest::StartInLoadingRoom();
        ASSERT_GT(shelltest::StepToMainMenu(*tg), 0);
        tg->step(2);
    }
    int pauses() const { return CountLines(tg->log, "GameRoom_OnPause"); }
    int resumes() const { return CountLines(tg->log, "GameRoom_OnResume"); }
    std::unique_ptr<testsupport::TestGame> tg;
};

}  // namespace

TEST_F(InMainMenu, PauseAtOnceAndResumeTenFramesAfterComingBack) {
    tg->lifecycle.setPaused(true);
    tg->step(1);
    EXPECT_EQ(pauses(), 1);
    tg->step(40);  // still in the background: nothing more happens
    EXPECT_EQ(pauses(), 1);
    EXPECT_EQ(resumes(), 0);

    tg->lifecycle.setPaused(false);
    tg->step(9);
    EXPECT_EQ(resumes(), 0);
    tg->step(1);
    EXPECT_EQ(resumes(), 1);
    tg->step(30);
    EXPECT_EQ(pauses(), 1);
    EXPECT_EQ(resumes(), 1);
}

TEST_F(InMainMenu, ASecondPauseBeforeTheResumeRestartsTheWait) {
    tg->lifecycle.setPaused(true);
    tg->step(1);
    tg->lifecycle.setPaused(false);
    tg->step(5);
    tg->lifecycle.setPaused(true);
    tg->step(1);
    EXPECT_EQ(pauses(), 2);
    tg->lifecycle.setPaused(false);
    tg->step(9);
    EXPECT_EQ(resumes(), 0);
    tg->step(1);
    EXPECT_EQ(resumes(), 1);
    tg->step(20);
    EXPECT_EQ(resumes(), 1);
}

TEST_F(InMainMenu, ATripToTheBackgroundBetweenTwoFramesIsStillNoticed) {
    // Android may deliver "entered background" and "entered foreground" in one batch.
    tg->lifecycle.setPaused(true);
    tg->lifecycle.setPaused(false);
    tg->step(1);
    EXPECT_EQ(pauses(), 1);
    tg->step(10);
    EXPECT_EQ(resumes(), 1);
}

TEST_F(InMainMenu, ResumeWithNothingOnScreenOnlyLogs) {
    tg->lifecycle.setPaused(true);
    tg->step(1);
    tg->lifecycle.setPaused(false);
    const size_t instances = tg->world().instances().size();
    tg->step(10);
    EXPECT_EQ(resumes(), 1);
    EXPECT_EQ(tg->world().instances().size(), instances);
    EXPECT_TRUE(tg->dialogs.shown().empty());
}

TEST_F(InMainMenu, ParticleEffectsStopInTheBackground) {
    auto* effect = tg->world().create<ui::ParticleEffect>(100, 100);
    tg->lifecycle.setPaused(true);
    tg->step(1);
    EXPECT_TRUE(effect->pSystem()->paused());
    tg->lifecycle.setPaused(false);
    tg->step(9);
    EXPECT_TRUE(effect->pSystem()->paused());
    tg->step(1);
    EXPECT_FALSE(effect->pSystem()->paused());
}

TEST(Pause, TheLoadingRoomHasNoPauseHandling) {
    auto tg = shelltest::StartInLoadingRoom();
    tg->lifecycle.setPaused(true);
    tg->step(20);
    tg->lifecycle.setPaused(false);
    tg->step(20);
    EXPECT_EQ(CountLines(tg->log, "GameRoom_OnPause"), 0);
    EXPECT_EQ(CountLines(tg->log, "GameRoom_OnResume"), 0);
}
