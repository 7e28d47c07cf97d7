#pragma once
// An interstitial network for the simulated phones (--platform android|ios), so the advert
// rules can be seen and tested without a real network. A load request answers after
// LoadDelay seconds of game time: loaded, or (on a share of the tries) failed, so the
// retry path runs. Showing a loaded advert covers the game with a test advert (drawn by the
// game, see screens/ads/TestInterstitialAd.h) until the player closes it; showing one that
// is not loaded shows nothing, as a real network does.
//
// The share of failed tries is spread evenly and the same on every run: with 0.25 the
// 2nd, 6th, 10th ... try of each kind fails. PELOMIRA_TEST_AD_FAIL_SHARE (0 to 1) sets it.
#include <string>

#include "platform/Ads.h"

namespace platform {

class TestInterstitials : public InterstitialNetwork {
public:
    static constexpr double LoadDelay = 2;
    static constexpr double DefaultFailShare = 0.25;
    static constexpr const char* FailShareVariable = "PELOMIRA_TEST_AD_FAIL_SHARE";

    enum class State { Empty, Loading, Ready, Failed };
    enum class Kind { Interstitial, Home };

    explicit TestInterstitials(double failShare = DefaultFailShare);
    // The share from the environment, or the default when unset or not a number in 0..1.
    static double failShareFromEnvironment();

    void loadInterstitial() override { load(interstitial_); }
    void showInterstitial() override { show(interstitial_, Kind::Interstitial); }
    std::string interstitialStatus() const override { return StatusText(interstitial_.state); }
    void loadHomeInterstitial() override { load(home_); }
    void showHomeInterstitial() override { show(home_, Kind::Home); }
    std::string homeInterstitialStatus() const override { return StatusText(home_.state); }
    void advance(double dt) override;

    // The player's side of the advert on screen.
    bool showing() const { return showing_; }
    Kind showingKind() const { return showingKind_; }
    void closeAdvert() { showing_ = false; }

    struct Slot {
        State state = State::Empty;
        double untilResult = 0;
        int tries = 0;
        int failures = 0;
        int shown = 0;
    };
    const Slot& slot(Kind k) const { return k == Kind::Home ? home_ : interstitial_; }
    double failShare() const { return failShare_; }
    static const char* StateName(State s);

private:
    static std::string StatusText(State s) { return s == State::Ready ? "Ready" : StateName(s); }
    void load(Slot& s);
    void show(Slot& s, Kind k);
    void finishLoad(Slot& s, const char* type);
    bool tryFails(int tryNumber) const;

    double failShare_;
    Slot interstitial_, home_;
    bool showing_ = false;
    Kind showingKind_ = Kind::Interstitial;
};

// Tests: records the requests; the status texts and results are set by hand.
class RecordingInterstitials : public InterstitialNetwork {
public:
    void loadInterstitial() override { ++loads; }
    void showInterstitial() override { ++shows; }
    std::string interstitialStatus() const override { return status; }
    void loadHomeInterstitial() override { ++homeLoads; }
    void showHomeInterstitial() override { ++homeShows; }
    std::string homeInterstitialStatus() const override { return homeStatus; }
    void deliver(const AdResult& result) { reportResult(result); }

    int loads = 0, shows = 0, homeLoads = 0, homeShows = 0;
    std::string status, homeStatus;
};

}  // namespace platform
