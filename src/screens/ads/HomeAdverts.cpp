#include "screens/ads/HomeAdverts.h"

#include "base/Game.h"
#include "screens/ads/FullScreenHomeAdsController.h"
#include "screens/ads/HTMLAdController.h"
#include "base/Events.h"

namespace ads {

bool PlayOptionStart(base::Game& game) { return game.world.count<base::PlayOptionRun>() > 0; }

void ScheduleHomeAdverts(base::Game& game) {
    engine::World& w = game.world;
    if (w.count<FullScreenHomeAdsController>() > 0 || PlayOptionStart(game)) return;
    auto* house = w.create<FullScreenHomeAdsController>(0, 0);
    const config::Config& c = game.config;
    HTMLAdController* html = nullptr;
    if (c.AdsEnabled && (c.isAndroid() || c.isIOS())) html = w.create<HTMLAdController>(0, 0);
    if (w.get(house->homeAd()))
        house->scheduleAd();
    else if (html)
        html->offerHomeInterstitial();
}

}  // namespace ads
