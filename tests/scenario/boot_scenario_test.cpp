#include <gtest/gtest.h>

#include "support/Scenario.h"

using testsupport::Scenario;

TEST(BootScenario, TheGameFadesIntoTheMainMenuAndSavesAFreshProgress) {
    Scenario s;
    s.at(5).dump("loading");
    auto run = s.run(200);
    ASSERT_TRUE(run.ok()) << run.output;
    EXPECT_EQ(run.dump("loading").json.value("room", ""), "loading");
    EXPECT_EQ(run.dump("end").json.value("room", ""), "main_menu");
    EXPECT_NE(run.file("game_progress.ini").find("[world_1]"), std::string::npos);
}
