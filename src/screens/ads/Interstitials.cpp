#include "screens/ads/Interstitials.h"

#include "data/GameProgress.h"
#include "platform/Ads.h"
#include "base/Game.h"

namespace ads {

namespace {

// Where an interstitial network serves the game.
platform::InterstitialNetwork* Network(base::Game& game) {
    const config::Config& c = game.config;
    if (!c.AdsEnabled || c.isWindowsPhone()) return nullptr;
    return game.services.ads->interstitials.get();
}

}  // namespace

bool PermissionToShowInterstitialAd(base::Game& game) {
    const config::Config& c = game.config;
    if (!c.AdsEnabled) return false;
    const int completed =
        data::GameProgress_GetCompletedLevelsNumber(game.player.gameProgress, nullptr, game.currentWorldsGroup);
    const int first = c.AdMobInterstitialAd_FirstAppearAfterLevel, every = c.AdMobInterstitialAd_ShowFrequency;
    return completed == first || (completed > first && every > 0 && (completed - first) % every == 0);
}

void InterstitialAd_Show(base::Game& game) {
    if (auto* n = Network(game)) n->showInterstitial();
}

void InterstitialAd_Load(base::Game& game) {
    if (auto* n = Network(game)) n->loadInterstitial();
}

bool InterstitialAd_IsLoaded(base::Game& game) {
    auto* n = Network(game);
    return n && n->interstitialStatus() == "Ready";
}

bool InterstitialHomeAd_IsLoaded(base::Game& game) {
    auto* n = Network(game);
    return n && n->homeInterstitialStatus() == "Ready";
}

bool PermissionToShowInterstitialHomeAd(base::Game& game) { return InterstitialHomeAd_IsLoaded(game); }

void InterstitialHomeAd_Show(base::Game& game) {
    if (auto* n = Network(game)) n->showHomeInterstitial();
}

void InterstitialHomeAd_Load(base::Game& game) {
    if (auto* n = Network(game)) n->loadHomeInterstitial();
}

}  // namespace ads
