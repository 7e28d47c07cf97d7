#pragma once
// The configuration values, set once by InitGlobals for the chosen platform and read-only
// afterwards (the banner position excepted). Defaults here are the shipped values; the
// platform-dependent ones are filled in by InitGlobals.
#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace config {

// Rooms are this many units wide; the view height follows the display's aspect ratio.
inline constexpr double DesignWidth = 720;

enum class PlatformKind { Desktop, Android, IOS, WindowsPhone, Tizen };

// The platforms by the names the command line and the dump use.
inline constexpr std::array<std::pair<PlatformKind, std::string_view>, 5> PlatformNames{{
    {PlatformKind::Desktop, "desktop"},
    {PlatformKind::Android, "android"},
    {PlatformKind::IOS, "ios"},
    {PlatformKind::WindowsPhone, "windows-phone"},
    {PlatformKind::Tizen, "tizen"},
}};

inline std::string_view PlatformName(PlatformKind kind) {
    for (const auto& [k, name] : PlatformNames)
        if (k == kind) return name;
    return "";
}

inline std::optional<PlatformKind> PlatformFromName(std::string_view name) {
    for (const auto& [k, n] : PlatformNames)
        if (n == name) return k;
    return std::nullopt;
}

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Config {
    PlatformKind platform = PlatformKind::Desktop;

    int DisplayWidth = 480;
    int DisplayHeight = 854;
    int RandomSeed = 1;
    bool IsTablet = false;
    std::string BonusWorldsFileName;
    int InitialStarsNumber = 30;
    int InitialLivesNumber = 10;
    int LifeCost = 10;
    int OneClickLevelSolve = 0;
    double TimeToStartTexturesPreloading = 0.75;
    bool AdsEnabled = false;
    int BannerAdsLocation = 1;
    double InitialBannerAdPosX = -1;
    double InitialBannerAdPosY = -1;
    std::string AdMobInterstitialAdId_Android_HomeAd;
    std::string AdMobInterstitialAdId_Android;
    std::string AdMobInterstitialAdId_iOS;
    int AdMobInterstitialAd_FirstAppearAfterLevel = 5;
    int AdMobInterstitialAd_ShowFrequency = 5;
    int InterstitialAd_ClickHelpFrequency = 2;
    double InterstitialAd_ClickHelp_AdDisplayDelay = 1.5;
    std::string AdColony_AppId_Android, AdColony_AppId_iOS;
    std::string AdColony_ZoneId_Android, AdColony_ZoneId_iOS;
    std::string AdColony_V4VC_ZoneId_Android, AdColony_V4VC_ZoneId_iOS;
    int AdColony_StarsForAdView = 3;
    int AdColony_LifesForAdView = 1;
    bool AnalyticsEnabled = false;
    std::string GoogleAnalytics_AppId_Android;
    std::string GoogleAnalytics_AppId_iOS;
    int UnlockAllLevels = 0;
    int InitiallyUnlockedLevelsNumber = 4;
    int MaxNotResolvedLevelsNumberToUnlockNewWorld = 0;
    int LevelsNumberPerWorld = 11;
    int LevelPanelBaseDepth = -1;
    int LevelPanelClickedDepth = -4;
    int StarsToRemoveWrongAnswer = 3;
    std::vector<Rgb> GamePanelImageLevelsColors;
    bool RateAppPanelEnabled = true;
    int RateAppPanel_FirstAppearAfterLevel = 14;
    int RateAppPanel_ShowFrequency = 5;
    bool BuyStarsPanelVideoAdsEnabled = false;

    // Settings that belong to the maker's accounts, read from assets/settings.ini.
    std::string PreferencesKey;  // secret from which the preferences file key is derived
    // The game's own entries in the app stores, for the rate prompt.
    std::string AndroidPackageName;  // Google Play package identifier
    std::string IOSAppStoreId;       // numeric App Store identifier
    std::string WindowsStoreAppId;   // Windows Store identifier (a GUID)

    bool isAndroid() const { return platform == PlatformKind::Android; }
    bool isIOS() const { return platform == PlatformKind::IOS; }
    bool isWindowsPhone() const { return platform == PlatformKind::WindowsPhone; }
    bool isTizen() const { return platform == PlatformKind::Tizen; }
    bool isDesktop() const { return platform == PlatformKind::Desktop; }
};

}  // namespace config
