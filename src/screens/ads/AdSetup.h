#pragma once
// Connects the game to its advert services, once, during loading, and places the banner.
namespace base {
class Game;
}

namespace ads {

// Windows Phone: the built-in banner goes on just below the screen. Android and iOS: the
// rewarded-video network is initialised with that platform's identifiers, and the
// interstitial helpers start listening and ask for the first adverts. Nothing happens
// where adverts are off.
void Ads_Create(base::Game& game);

// Puts the banner at its resting place for the configured screen edge (just outside the
// visible area) and re-makes the BannerAdsHelper there.
void BannerAds_ResetPos(base::Game& game);

}  // namespace ads
