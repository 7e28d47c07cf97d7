#pragma once
// The interstitial scripts: whether one may follow a solved level, showing it, asking for
// the next one, and the home interstitial's counterparts. Every script returns at once
// (or false) where adverts are off; Windows Phone has banners only, so there nothing is
// loaded or shown, though the permission still gives its answer.
namespace base {
class Game;
}

namespace ads {

// True at 5 completed levels over all worlds of the current group, then at every further 5.
bool PermissionToShowInterstitialAd(base::Game& game);
void InterstitialAd_Show(base::Game& game);
void InterstitialAd_Load(base::Game& game);
bool InterstitialAd_IsLoaded(base::Game& game);

bool InterstitialHomeAd_IsLoaded(base::Game& game);
bool PermissionToShowInterstitialHomeAd(base::Game& game);
void InterstitialHomeAd_Show(base::Game& game);
void InterstitialHomeAd_Load(base::Game& game);

}  // namespace ads
