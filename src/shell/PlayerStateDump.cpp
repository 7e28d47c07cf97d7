#include "shell/PlayerStateDump.h"

#include "shell/Game.h"

namespace shell {

namespace {

const char* PlatformName(PlatformKind p) {
    switch (p) {
        case PlatformKind::Desktop: return "desktop";
        case PlatformKind::Android: return "android";
        case PlatformKind::IOS: return "ios";
        case PlatformKind::WindowsPhone: return "windows-phone";
        case PlatformKind::Tizen: return "tizen";
    }
    return "";
}

nlohmann::json DumpConfiguration(const Config& c) {
    return {
        {"platform", PlatformName(c.platform)},
        {"DisplayWidth", c.DisplayWidth},
        {"DisplayHeight", c.DisplayHeight},
        {"IsTablet", c.IsTablet},
        {"RandomSeed", c.RandomSeed},
        {"AdsEnabled", c.AdsEnabled},
        {"AnalyticsEnabled", c.AnalyticsEnabled},
        {"RateAppPanelEnabled", c.RateAppPanelEnabled},
        {"BuyStarsPanelVideoAdsEnabled", c.BuyStarsPanelVideoAdsEnabled},
        {"OneClickLevelSolve", c.OneClickLevelSolve},
        {"UnlockAllLevels", c.UnlockAllLevels},
    };
}

}  // namespace

nlohmann::json DumpPlayerState(const Game& game) {
    nlohmann::json out = data::DumpPlayerState(game.player);
    out["config"] = DumpConfiguration(game.config);
    out["currentLevelId"] = game.currentLevelId;
    out["currentLevelNumber"] = game.currentLevelNumber;
    out["currentWorldsGroup"] = game.currentWorldsGroup;
    out["v4vcTypeClicked"] = game.v4vcTypeClicked;
    out["bannerAdsLoaded"] = game.bannerAdsLoaded;
    out["pollController"] = game.pollController.id;
    out["giftsController"] = game.giftsController.id;
    out["pushNotificationsManager"] = game.pushNotificationsManager.id;
    out["levelSelectionLayoutsController"] = game.levelSelectionLayoutsController.id;
    out["clickedLevelPanel"] = game.clickedLevelPanel.id;
    out["BannerAdsHelper"] = game.BannerAdsHelper.id;
    return out;
}

}  // namespace shell
