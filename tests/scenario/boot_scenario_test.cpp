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

// A script finds what to tap in the dump: every object with a hit area gives its box.
TEST(BootScenario, TheDumpGivesEachTappableObjectItsBox) {
    Scenario s;
    s.option("--room", "toolkit");
    auto run = s.run(30);
    ASSERT_TRUE(run.ok()) << run.output;
    int boxes = 0;
    for (const auto& i : run.dump("end").json["instances"]) {
        if (!i.contains("box")) continue;
        ++boxes;
        EXPECT_GT(i["box"]["w"].get<double>(), 0) << i["class"];
        EXPECT_GT(i["box"]["h"].get<double>(), 0) << i["class"];
    }
    EXPECT_GT(boxes, 0);
}
