#pragma once
// A rewarded-video network for the simulated phones (--platform android|ios), so the
// watch-a-video buttons can be used and tested without a real network. After
// initialisation a video is ready FirstVideoDelay seconds later; showing it plays a test
// video of VideoLength seconds (the game draws it, see screens/ads/VideoAdsHelper.h); when
// the player closes it after the end, the reward arrives as a result, and the next video
// is ready NextVideoDelay seconds after the close. Closing early gives nothing, as a real
// network does.
//
// Time is game time: advance(dt) with the loop's frame time, so headless runs (exactly
// 1/60 s a frame) and scripts see the same schedule every run.
#include <string>

#include "platform/Ads.h"

namespace platform {

class TestRewardedVideo : public Ads {
public:
    static constexpr double FirstVideoDelay = 5;
    static constexpr double NextVideoDelay = 8;
    static constexpr double VideoLength = 6;

    enum class State { NotInitialised, Loading, Ready, Showing };

    void enableBuiltInBanner(double, double) override {}
    void initRewardedVideo(const std::string& appId, const std::string& zoneId,
                           const std::string& rewardedZoneId) override;
    bool rewardedVideoAvailable(const std::string& zoneId) const override;
    void showRewardedVideo(const std::string& zoneId) override;
    void advance(double dt) override;

    // The player's side of the video being shown.
    void closeVideo();
    State state() const { return state_; }
    bool showing() const { return state_ == State::Showing; }
    bool videoFinished() const { return showing() && watched_ >= VideoLength; }
    double secondsLeft() const;
    // Seconds until the next video is ready (0 when ready or showing).
    double secondsToReady() const { return state_ == State::Loading ? untilReady_ : 0; }
    const std::string& rewardedZone() const { return rewardedZone_; }
    int videosShown() const { return videosShown_; }
    int rewardsGiven() const { return rewardsGiven_; }
    static const char* StateName(State s);

private:
    State state_ = State::NotInitialised;
    std::string rewardedZone_;
    double untilReady_ = 0;
    double watched_ = 0;
    int videosShown_ = 0;
    int rewardsGiven_ = 0;
};

}  // namespace platform
