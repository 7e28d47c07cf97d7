#include "screens/ads/AdSetup.h"

#include "platform/Ads.h"
#include "base/Game.h"
#include "screens/ads/VideoAdsHelper.h"

namespace ads {

void Ads_Create(base::Game& game) {
    const config::Config& c = game.config;
    if (!c.AdsEnabled) return;
    if (game.world.count<VideoAdsHelper>() == 0) game.world.create<VideoAdsHelper>(0, 0);
    platform::Ads& network = *game.services.ads;
    if (c.isWindowsPhone()) network.enableBuiltInBanner(0, c.DisplayHeight);
    if (c.isAndroid() && c.BuyStarsPanelVideoAdsEnabled)
        network.initRewardedVideo(c.AdColony_AppId_Android, c.AdColony_ZoneId_Android,
                                  c.AdColony_V4VC_ZoneId_Android);
    if (c.isIOS() && c.BuyStarsPanelVideoAdsEnabled)
        network.initRewardedVideo(c.AdColony_AppId_iOS, c.AdColony_ZoneId_iOS, c.AdColony_V4VC_ZoneId_iOS);
    game.bannerAdsLoaded = 1;
}

}  // namespace ads
