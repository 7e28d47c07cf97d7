#include "platform/TestRewardedVideo.h"

#include <algorithm>

namespace platform {

void TestRewardedVideo::initRewardedVideo(const std::string&, const std::string&, const std::string& rewardedZoneId) {
    rewardedZone_ = rewardedZoneId;
    state_ = State::Loading;
    untilReady_ = FirstVideoDelay;
}

bool TestRewardedVideo::rewardedVideoAvailable(const std::string& zoneId) const {
    return state_ == State::Ready && zoneId == rewardedZone_;
}

void TestRewardedVideo::showRewardedVideo(const std::string& zoneId) {
    if (!rewardedVideoAvailable(zoneId)) return;
    state_ = State::Showing;
    watched_ = 0;
    ++videosShown_;
}

void TestRewardedVideo::advance(double dt) {
    if (state_ == State::Loading) {
        untilReady_ -= dt;
        // Frame times do not add up to whole seconds exactly.
        if (untilReady_ <= 1e-6) {
            untilReady_ = 0;
            state_ = State::Ready;
        }
    } else if (state_ == State::Showing) {
        watched_ = std::min(watched_ + dt, VideoLength);
        if (VideoLength - watched_ <= 1e-6) watched_ = VideoLength;
    }
}

double TestRewardedVideo::secondsLeft() const { return showing() ? std::max(0.0, VideoLength - watched_) : 0; }

void TestRewardedVideo::closeVideo() {
    if (!showing()) return;
    const bool rewarded = videoFinished();
    state_ = State::Loading;
    untilReady_ = NextVideoDelay;
    if (rewarded) {
        ++rewardsGiven_;
        report({{"id", RewardedVideoResultId}, {"currname", "credits"}, {"curramount", "1"}});
    }
}

const char* TestRewardedVideo::StateName(State s) {
    switch (s) {
        case State::NotInitialised: return "not initialised";
        case State::Loading: return "loading";
        case State::Ready: return "ready";
        case State::Showing: return "showing";
    }
    return "";
}

}  // namespace platform
