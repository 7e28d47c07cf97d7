// Interstitials between levels on a simulated Android phone, played through the real game:
// the 5th completed level brings the first at once, the 10th the second 1.5 s late; the
// player closes each with its close button and the game goes on. In between the return
// from the advert asks for the next one, whose first try fails and is retried.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "support/Scenario.h"

using testsupport::Dump;
using testsupport::Scenario;
using testsupport::ScenarioRun;

namespace {

// On a 240 x 427 phone: world 1's panel, then its tiles once they rest.
constexpr double WorldX = 360, WorldY = 222;
constexpr long long ChooseWorld = 260, ChooseLevel = 460;

struct Point {
    double x = 0, y = 0;
};

Point Centre(const nlohmann::json& box) {
    return {box["x"].get<double>() + box["w"].get<double>() / 2, box["y"].get<double>() + box["h"].get<double>() / 2};
}

Point Tile(const Dump& d, int number) {
    for (const auto& p : d.instancesOf("LevelPanel"))
        if (p["levelNumber"] == number) return Centre(p["box"]);
    ADD_FAILURE() << "no tile " << number;
    return {};
}

Point CorrectAnswer(const Dump& d) {
    for (const auto& b : d.instancesOf("AnswerButton"))
        if (b["isCorrect"].get<int>() == 1) return Centre(b["box"]);
    ADD_FAILURE() << "no correct answer on the panel";
    return {};
}

// Progress of world 1 in the file: levels 1 to `completedUpTo` completed but for 5 and 10,
// which are open.
void PrepareWorldOne(const Scenario& s, int completedUpTo) {
    const auto path = s.dataDir() / "game_progress.ini";
    std::ifstream in(path);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (int level = 1; level <= 10; ++level) {
        const std::string section = "[level_1_" + std::to_string(level) + "]\nstate=";
        const std::regex re("\\[level_1_" + std::to_string(level) + "\\]\\nstate=[0-9]");
        const bool open = level == 5 || level == 10 || level > completedUpTo;
        if (open && text.find(section + "2") != std::string::npos) continue;  // solved in play
        text = std::regex_replace(text, re, section + (open ? "1" : "2"));
    }
    std::ofstream(path) << text;
}

const nlohmann::json& Helper(const Dump& d) {
    static nlohmann::json h;
    h = d.only("InterstitialAdsHelper");
    return h;
}

}  // namespace

TEST(AdsInterstitialScenario, TheFifthAndTenthCompletedLevelsBringAnInterstitial) {
    setenv("PELOMIRA_TEST_AD_FAIL_SHARE", "0.25", 1);
    Scenario s;
    s.option("--platform", "android");
    s.option("--display", "240x427");
    // Every run is a start that shows no advert of its own.
    auto run = [&](long long frames) {
        std::ofstream(s.dataDir() / "htmlAdsUserPreferences.ini") << "[preferences]\nhtmlAdsGameCounter=200\n";
        std::ofstream(s.dataDir() / "fullScreeenHomeAdsUserPreferences.ini") << "[preferences]\ngameStartCounter=200\n";
        return s.run(frames);
    };

    // A first start writes the progress; then levels 1-4 are solved.
    ScenarioRun first = run(10);
    ASSERT_TRUE(first.ok()) << first.output;
    PrepareWorldOne(s, 4);

    // Visits to levels 5 and 10 store their answers' order and show where everything lies.
    s.clearScript();
    s.at(ChooseWorld).tap(WorldX, WorldY);
    s.at(ChooseLevel - 1).dump("tiles");
    ScenarioRun tiles = run(ChooseLevel);
    ASSERT_TRUE(tiles.ok()) << tiles.output;
    const Point tile5 = Tile(tiles.dump("tiles"), 5), tile10 = Tile(tiles.dump("tiles"), 10);
    auto visit = [&](Point tile) {
        s.clearScript();
        s.at(ChooseWorld).tap(WorldX, WorldY);
        s.at(ChooseLevel).tap(tile.x, tile.y);
        s.at(ChooseLevel + 100).dump("level");
        return run(ChooseLevel + 101);
    };
    ScenarioRun look5 = visit(tile5);
    ASSERT_TRUE(look5.ok()) << look5.output;
    const Point answer5 = CorrectAnswer(look5.dump("level"));
    EXPECT_EQ(Helper(look5.dump("level"))["completedLevels"], 4);
    ScenarioRun look10 = visit(tile10);
    ASSERT_TRUE(look10.ok()) << look10.output;
    const Point answer10 = CorrectAnswer(look10.dump("level"));

    // Level 5 is the 5th completed: the interstitial at once; the player closes it and the
    // return asks for the next one, whose first try fails and is tried again.
    const long long solve5 = ChooseLevel + 100, close1 = solve5 + 20;
    s.clearScript();
    s.at(ChooseWorld).tap(WorldX, WorldY);
    s.at(ChooseLevel).tap(tile5.x, tile5.y);
    s.at(solve5 - 1).dump("before5");
    s.at(solve5).tap(answer5.x, answer5.y);
    s.at(solve5 + 3).dump("first");
    s.at(close1).tap(720 - 24 - 50, 24 + 50);
    s.at(close1 + 5).dump("closed");
    s.at(close1 + 300).dump("reloaded");
    ScenarioRun play = run(close1 + 301);
    ASSERT_TRUE(play.ok()) << play.output;

    EXPECT_EQ(Helper(play.dump("before5"))["completedLevels"], 4);
    EXPECT_TRUE(play.dump("before5").instancesOf("TestInterstitialAd").empty());
    const Dump& first5 = play.dump("first");
    ASSERT_EQ(first5.instancesOf("TestInterstitialAd").size(), 1u) << "the 5th completed level";
    EXPECT_FALSE(first5.only("TestInterstitialAd")["homeAdvert"].get<bool>());
    EXPECT_EQ(Helper(first5)["completedLevels"], 5);
    EXPECT_EQ(Helper(first5)["displayed_interstital_ads_number"], 1);
    const Dump& closed = play.dump("closed");
    EXPECT_TRUE(closed.instancesOf("TestInterstitialAd").empty());
    EXPECT_FALSE(closed.instancesOf("GamePanel").empty());
    for (const auto& i : closed.json["instances"]) EXPECT_TRUE(i.value("active", true)) << i["class"] << " runs again";
    const auto& reloaded = Helper(play.dump("reloaded"));
    EXPECT_EQ(reloaded["interstitialLoaded"], true);
    EXPECT_EQ(reloaded["network"]["interstitial"]["failures"], 1);
    bool failedLine = false, loadedLine = false;
    for (const auto& l : play.dump("reloaded").json["log"]) {
        failedLine |= l == "Interstitial failed to load, loading another one";
        loadedLine |= l == "Inerstitial ad loaded";
    }
    EXPECT_TRUE(failedLine);
    EXPECT_TRUE(loadedLine);

    // Levels 6 to 9 solved meanwhile: level 10 is the 10th, the second interstitial of the
    // player, which comes 1.5 s after the solve.
    PrepareWorldOne(s, 9);
    const long long solve10 = ChooseLevel + 100;
    s.clearScript();
    s.at(ChooseWorld).tap(WorldX, WorldY);
    s.at(ChooseLevel).tap(tile10.x, tile10.y);
    s.at(solve10 - 1).dump("before10");
    s.at(solve10).tap(answer10.x, answer10.y);
    s.at(solve10 + 80).dump("clickHelp");
    s.at(solve10 + 95).dump("second");
    ScenarioRun play10 = run(solve10 + 96);
    ASSERT_TRUE(play10.ok()) << play10.output;
    EXPECT_EQ(Helper(play10.dump("before10"))["completedLevels"], 9);

    const Dump& clickHelp = play10.dump("clickHelp");
    EXPECT_EQ(Helper(clickHelp)["completedLevels"], 10);
    EXPECT_EQ(Helper(clickHelp)["displayed_interstital_ads_number"], 2);
    EXPECT_TRUE(clickHelp.instancesOf("TestInterstitialAd").empty()) << "the second one waits 1.5 s";
    EXPECT_EQ(play10.dump("second").instancesOf("TestInterstitialAd").size(), 1u);
}
