#include "data/Settings.h"

#include <string>
#include <utility>

#include "data/FileSystem.h"
#include "data/Ini.h"
#include "platform/Log.h"
#include "config/Config.h"

namespace data {

bool LoadSettings(const std::filesystem::path& path, config::Config& config, platform::Log& log) {
    std::string bytes;
    if (int rc = systemFileSystem().readFile(path.string(), bytes); rc != 0) {
        log.line("settings: cannot read " + path.string() + ": " + FileErrorText(rc));
        return false;
    }
    const IniDocument ini = IniDocument::parse(bytes);
    const std::pair<const char*, std::string*> settings[] = {
        {"PreferencesKey", &config.PreferencesKey},
        {"AdMobInterstitialAdId_Android_HomeAd", &config.AdMobInterstitialAdId_Android_HomeAd},
        {"AdMobInterstitialAdId_Android", &config.AdMobInterstitialAdId_Android},
        {"AdMobInterstitialAdId_iOS", &config.AdMobInterstitialAdId_iOS},
        {"AdColony_AppId_Android", &config.AdColony_AppId_Android},
        {"AdColony_AppId_iOS", &config.AdColony_AppId_iOS},
        {"AdColony_ZoneId_Android", &config.AdColony_ZoneId_Android},
        {"AdColony_ZoneId_iOS", &config.AdColony_ZoneId_iOS},
        {"AdColony_V4VC_ZoneId_Android", &config.AdColony_V4VC_ZoneId_Android},
        {"AdColony_V4VC_ZoneId_iOS", &config.AdColony_V4VC_ZoneId_iOS},
        {"GoogleAnalytics_AppId_Android", &config.GoogleAnalytics_AppId_Android},
        {"AndroidPackageName", &config.AndroidPackageName},
        {"IOSAppStoreId", &config.IOSAppStoreId},
        {"WindowsStoreAppId", &config.WindowsStoreAppId},
    };
    for (const auto& [key, field] : settings)
        if (ini.hasKey("settings", key)) *field = ini.readText("settings", key, "");
    return true;
}

}  // namespace data
