#pragma once
// Advert networks as the game's set-up sees them: the Windows Phone built-in banner and
// the rewarded-video network's initialisation. The desktop build has no network, so its
// implementation does nothing; the recording one lets tests see what was asked.
#include <string>
#include <vector>

namespace platform {

class Ads {
public:
    virtual ~Ads() = default;
    // Switches the platform's built-in banner on with its top-left corner at (x, y).
    virtual void enableBuiltInBanner(double x, double y) = 0;
    virtual void initRewardedVideo(const std::string& appId, const std::string& zoneId,
                                   const std::string& rewardedZoneId) = 0;
};

class NoAds : public Ads {
public:
    void enableBuiltInBanner(double, double) override {}
    void initRewardedVideo(const std::string&, const std::string&, const std::string&) override {}
};

class RecordingAds : public Ads {
public:
    struct BannerCall {
        double x, y;
    };
    struct RewardedVideoInit {
        std::string appId, zoneId, rewardedZoneId;
    };
    void enableBuiltInBanner(double x, double y) override { banners.push_back({x, y}); }
    void initRewardedVideo(const std::string& appId, const std::string& zoneId,
                           const std::string& rewardedZoneId) override {
        rewardedVideoInits.push_back({appId, zoneId, rewardedZoneId});
    }
    std::vector<BannerCall> banners;
    std::vector<RewardedVideoInit> rewardedVideoInits;
};

}  // namespace platform
