#pragma once
// Advert networks as the game sees them: the Windows Phone built-in banner, the
// rewarded-video network (initialisation, availability, show), the interstitial network,
// and the results the networks report later. The desktop build has no network, so its
// implementation does nothing and never has a video; the recording one lets tests see what
// was asked.
//
// Results are asynchronous: the network hands each one to the listener the game set, and
// the game delivers it between frames (see screens/ads/VideoAdsHelper.h and
// screens/ads/InterstitialAdsHelper.h).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One asynchronous result: a rewarded video's reward holds "id" (101), "currname" and
// "curramount"; an interstitial's load result holds "type" ("interstitial_load" or
// "home_interstitial_load") and "loaded" ("1" or "0").
using AdResult = std::map<std::string, std::string>;
inline constexpr const char* RewardedVideoResultId = "101";

// ---- Interstitials and the banner's size (screens/ads) ----

// The interstitial network: AddApptr shows the adverts, AdMob reports whether one is loaded
// ("Ready"). This base loads and shows nothing and reports nothing, as on a build without
// the network.
class InterstitialNetwork {
public:
    virtual ~InterstitialNetwork() = default;
    virtual void loadInterstitial() {}
    virtual void showInterstitial() {}
    virtual std::string interstitialStatus() const { return ""; }
    virtual void loadHomeInterstitial() {}
    virtual void showHomeInterstitial() {}
    virtual std::string homeInterstitialStatus() const { return ""; }
    // Game time passing, for networks that load on a schedule.
    virtual void advance(double /*dt*/) {}

    // Load results go to the listener; the game delivers them between frames.
    void setResultListener(std::function<void(const AdResult&)> listener) { resultListener_ = std::move(listener); }

protected:
    void reportResult(const AdResult& result) {
        if (resultListener_) resultListener_(result);
    }

private:
    std::function<void(const AdResult&)> resultListener_;
};

class Ads {
public:
    virtual ~Ads() = default;

    // Interstitials, from whichever network the build binds here.
    std::unique_ptr<InterstitialNetwork> interstitials = std::make_unique<InterstitialNetwork>();
    // The Windows Phone banner's size in screen pixels and its moves; AdMob's banner height
    // elsewhere. Without a banner they measure 0.
    virtual double builtInBannerWidth() const { return 0; }
    virtual double builtInBannerHeight() const { return 0; }
    virtual void moveBuiltInBanner(double /*x*/, double /*y*/) {}
    virtual double adMobBannerHeight() const { return 0; }

    // Switches the platform's built-in banner on with its top-left corner at (x, y).
    virtual void enableBuiltInBanner(double x, double y) = 0;
    virtual void initRewardedVideo(const std::string& appId, const std::string& zoneId,
                                   const std::string& rewardedZoneId) = 0;
    // Whether a rewarded video is ready in the zone. Without a network: never.
    virtual bool rewardedVideoAvailable(const std::string& /*zoneId*/) const { return false; }
    // Starts the zone's rewarded video if one is ready; the reward, if any, comes later as
    // a result.
    virtual void showRewardedVideo(const std::string& /*zoneId*/) {}
    // Game time passing (the loop's frame time), for networks that load on a schedule.
    virtual void advance(double /*dt*/) {}

    void setResultListener(std::function<void(const AdResult&)> listener) { listener_ = std::move(listener); }

protected:
    void report(const AdResult& result) {
        if (listener_) listener_(result);
    }

private:
    std::function<void(const AdResult&)> listener_;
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
    bool rewardedVideoAvailable(const std::string& zoneId) const override { return videoReady && zoneId == readyZone; }
    void showRewardedVideo(const std::string& zoneId) override { shownVideos.push_back(zoneId); }
    // Hands a result to the game as the network would.
    void deliver(const AdResult& result) { report(result); }

    std::vector<BannerCall> banners;
    std::vector<RewardedVideoInit> rewardedVideoInits;
    bool videoReady = false;
    std::string readyZone;
    std::vector<std::string> shownVideos;
};

}  // namespace platform
