#pragma once
// House adverts: full-screen pictures of the maker's other games, listed in the catalogue
// "full_screen_home_ads.ini". Each creation counts one game start in
// "fullScreeenHomeAdsUserPreferences.ini"; on every fifth start the next advert in
// rotation that the player has never tapped is prepared (transparent) and waits for
// scheduleAd. A tap opens the game's page for the running platform and is remembered, so
// that advert is never offered again.
#include <string>
#include <vector>

#include "base/GameObject.h"
#include "engine/Timer.h"
#include "screens/ads/FullScreenHomeAd.h"

namespace ads {


inline constexpr const char* HouseAdsCatalogueName = "full_screen_home_ads.ini";
inline constexpr const char* HouseAdsStateFileName = "fullScreeenHomeAdsUserPreferences.ini";

struct FullScreenHomeAdTransfer {
    int adId = -1;
    std::string adName;
    std::string url_Windows, url_GooglePlay, url_iTunes, url_WP8;
};

// The advert's link for the running platform ("" where the platform has none).
const std::string& HouseAdLink(const config::Config& config, const FullScreenHomeAdTransfer& ad);

class FullScreenHomeAdsController : public base::GameObject {
public:
    PELOMIRA_CLASS(FullScreenHomeAdsController)
    void create() override;
    void dumpFields(nlohmann::json& out) const override;

    int AdsShowFrequency = 5;
    double AdShowDelay = 0.01;
    int gameStartCounter = 0;
    std::string previouslyDisplayedAdName;
    std::vector<std::string> clickedAdsNames;
    std::vector<FullScreenHomeAdTransfer> ads;
    int adDisplayed = 0;
    FullScreenHomeAdTransfer currentAdTransfer;
    engine::Ref<FullScreenHomeAd> homeAd;

    void loadPreferences();
    void savePreferences();
    void loadAds();
    void chooseAd();
    void showAd();
    void scheduleAd();
    void onAdClicked();
    void closeAd();

private:
    engine::Timer showTimer_{this, [this] { onShowTimer(); }};
    void onShowTimer();
};

}  // namespace ads
