#pragma once
// The Windows Phone built-in banner for --platform windows-phone: it keeps where the game
// put it and how big it is, so the game can draw a test banner there
// (screens/ads/TestBannerAd.h). It serves no rewarded video and no interstitials.
#include <string>

#include "platform/Ads.h"

namespace platform {

class TestBanner : public Ads {
public:
    // The platform's standard banner, in screen pixels.
    static constexpr double Width = 480, Height = 80;

    void enableBuiltInBanner(double x, double y) override {
        enabled_ = true;
        x_ = x;
        y_ = y;
    }
    void initRewardedVideo(const std::string&, const std::string&, const std::string&) override {}
    double builtInBannerWidth() const override { return Width; }
    double builtInBannerHeight() const override { return Height; }
    void moveBuiltInBanner(double x, double y) override {
        x_ = x;
        y_ = y;
        ++moves_;
    }

    bool enabled() const { return enabled_; }
    double x() const { return x_; }
    double y() const { return y_; }
    int moves() const { return moves_; }

private:
    bool enabled_ = false;
    double x_ = 0, y_ = 0;
    int moves_ = 0;
};

}  // namespace platform
