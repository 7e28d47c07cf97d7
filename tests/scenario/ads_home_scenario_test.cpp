// The adverts of a game start on a simulated Android phone: the home interstitial on the
// 3rd start, the house advert on the 5th (which then takes the place of the home
// interstitial), house adverts in rotation over later starts, and a tap that opens the
// advertised game's store page.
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

// The test network loads its first adverts 2 s after the start; by then the menu rests.
constexpr long long Settled = 260;

void Phone(Scenario& s) {
    setenv("PELOMIRA_TEST_AD_FAIL_SHARE", "0.25", 1);
    s.option("--platform", "android");
    s.option("--display", "240x427");
}

// Sets the starts counted so far, keeping the rest of the house-advert state.
void SetStarts(const Scenario& s, int houseStarts, int htmlStarts) {
    const auto path = s.dataDir() / "fullScreeenHomeAdsUserPreferences.ini";
    std::string state = "[preferences]\ngameStartCounter=0\n";
    if (std::ifstream in(path); in) state.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    state = std::regex_replace(state, std::regex("gameStartCounter=[0-9]+"),
                               "gameStartCounter=" + std::to_string(houseStarts));
    std::ofstream(path) << state;
    std::ofstream(s.dataDir() / "htmlAdsUserPreferences.ini") << "[preferences]\nhtmlAdsGameCounter=" << htmlStarts << "\n";
}

bool ShowsHomeInterstitial(const Dump& d) {
    for (const auto& a : d.instancesOf("TestInterstitialAd"))
        if (a.value("homeAdvert", false)) return true;
    return false;
}

std::string HouseAdvertShown(const Dump& d) {
    const auto ads = d.instancesOf("FullScreenHomeAd");
    return ads.empty() ? "" : ads[0].value("adName", "");
}

}  // namespace

TEST(AdsHomeScenario, FiveStartsShowTheHomeInterstitialOnceAndTheHouseAdvertOnTheFifth) {
    Scenario s;
    Phone(s);
    int homeInterstitials = 0;
    for (int start = 1; start <= 5; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        s.clearScript();
        s.at(Settled).dump("settled");
        // The test advert's close button, at the view's top-right corner.
        s.at(Settled + 5).tap(720 - 24 - 50, 24 + 50);
        s.at(Settled + 20).dump("closed");
        ScenarioRun run = s.run(Settled + 21);
        ASSERT_TRUE(run.ok()) << run.output;
        const Dump& settled = run.dump("settled");
        EXPECT_EQ(settled.only("HTMLAdController")["htmlAdsGameCounter"], start);
        EXPECT_EQ(settled.only("FullScreenHomeAdsController")["gameStartCounter"], start);
        const bool home = ShowsHomeInterstitial(settled);
        homeInterstitials += home;
        EXPECT_EQ(home, start == 3);
        EXPECT_EQ(HouseAdvertShown(settled), start == 5 ? "slowny_ogrod" : "");
        if (home) {
            EXPECT_TRUE(run.dump("closed").instancesOf("TestInterstitialAd").empty());
            for (const auto& i : run.dump("closed").json["instances"])
                EXPECT_TRUE(i.value("active", true)) << i["class"] << " is running again";
        }
    }
    EXPECT_EQ(homeInterstitials, 1);
}

TEST(AdsHomeScenario, HouseAdvertsRotateAndATapOpensItsLink) {
    Scenario s;
    Phone(s);
    struct Start {
        int before;        // starts counted before this one
        const char* shown;
        bool tap;          // tap the picture, else its close button
    };
    const Start starts[] = {
        {4, "slowny_ogrod", true},
        {9, "kosmiczne_liczby", false},
        {14, "mapa_skarbow", false},
        // Round again: the tapped one is skipped.
        {19, "kosmiczne_liczby", false},
    };
    for (const Start& st : starts) {
        SCOPED_TRACE(st.shown);
        // The home interstitial's count is kept far from its starts.
        SetStarts(s, st.before, 100 + st.before);
        s.clearScript();
        s.at(Settled).dump("shown");
        // On a 240 x 427 phone the picture spans 60..660 across and its top-left corner holds
        // the close button.
        if (st.tap)
            s.at(Settled + 10).tap(360, 640 + 200);
        else
            s.at(Settled + 10).tap(60 + 60, 640 - 450 + 60);
        s.at(Settled + 60).dump("after");
        ScenarioRun run = s.run(Settled + 61);
        ASSERT_TRUE(run.ok()) << run.output;
        EXPECT_EQ(HouseAdvertShown(run.dump("shown")), st.shown);
        EXPECT_EQ(HouseAdvertShown(run.dump("after")), "");
        const auto urls = run.dump("after").json["urlsOpened"];
        if (st.tap) {
            ASSERT_EQ(urls.size(), 1u);
            EXPECT_EQ(urls[0], "https://play.google.com/store/apps/details?id=com.corvessa.slownyogrod");
        } else {
            EXPECT_TRUE(urls.empty());
        }
        const std::string events = run.file("analytics_events.jsonl");
        EXPECT_NE(events.find("{\"action\":\"AdShowed\",\"category\":\"HouseAds\",\"label\":\"" + std::string(st.shown) +
                              "\",\"value\":1}"),
                  std::string::npos)
            << events;
        EXPECT_EQ(events.find("\"AdClicked\"") != std::string::npos, true) << "the first start's tap is kept";
    }
}
