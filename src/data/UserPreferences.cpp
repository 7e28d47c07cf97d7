#include "data/UserPreferences.h"

#include <climits>
#include <cmath>

#include "data/DataContext.h"
#include "data/DurableFile.h"
#include "data/ProtectedMap.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "config/Config.h"

namespace data {

namespace {

void readInt(const nlohmann::json& map, const char* key, int& field) {
    auto it = map.find(key);
    if (it == map.end() || !it->is_number()) return;
    double v = it->get<double>();
    if (std::isnan(v)) return;
    field = v <= INT_MIN ? INT_MIN : v >= INT_MAX ? INT_MAX : static_cast<int>(v);
}

void readReal(const nlohmann::json& map, const char* key, double& field) {
    auto it = map.find(key);
    if (it != map.end() && it->is_number()) field = it->get<double>();
}

// A new day starts the rewarded-video count again.
void resetDailyCount(UserPreferences& p, const std::string& today) {
    if (p.saveDate == today) return;
    p.adsShow = 0;
    p.saveDate = today;
}

}  // namespace

std::string SaveDateText(const platform::DateTime& date) {
    return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" + std::to_string(date.year);
}

std::filesystem::path UserPreferencesPath(const DataContext& ctx) {
    return ctx.storage.privatePath("user_preferences.dat");
}

UserPreferences NewUserPreferences(const config::Config& config) {
    UserPreferences p;
    p.stars_number = config.InitialStarsNumber;
    p.lives_number = config.InitialLivesNumber;
    p.max_lives_number = config.InitialLivesNumber;
    return p;
}

nlohmann::json UserPreferencesToMap(const UserPreferences& p) {
    return nlohmann::json{
        {"sound", p.sound},
        {"stars_number", p.stars_number},
        {"lives_number", p.lives_number},
        {"max_lives_number", p.max_lives_number},
        {"displayed_interstital_ads_number", p.displayed_interstital_ads_number},
        {"current_world_id", p.current_world_id},
        {"mainMenuGridViewDrawY", p.mainMenuGridViewDrawY},
        {"giftsController_giftTriggerDateTime", p.giftsController_giftTriggerDateTime},
        {"game_rated", p.game_rated},
        {"pollCompleted", p.pollCompleted},
        {"pollQuestion3th", p.pollQuestion3th},
        {"pollQuestion4th", p.pollQuestion4th},
        {"adsShow", p.adsShow},
        {"saveDate", p.saveDate},
    };
}

bool ApplyUserPreferencesMap(const nlohmann::json& map, UserPreferences& p) {
    if (!map.is_object()) return false;
    readInt(map, "sound", p.sound);
    readInt(map, "stars_number", p.stars_number);
    readInt(map, "lives_number", p.lives_number);
    readInt(map, "max_lives_number", p.max_lives_number);
    readInt(map, "displayed_interstital_ads_number", p.displayed_interstital_ads_number);
    readInt(map, "current_world_id", p.current_world_id);
    readReal(map, "mainMenuGridViewDrawY", p.mainMenuGridViewDrawY);
    readReal(map, "giftsController_giftTriggerDateTime", p.giftsController_giftTriggerDateTime);
    readInt(map, "game_rated", p.game_rated);
    readInt(map, "pollCompleted", p.pollCompleted);
    readInt(map, "pollQuestion3th", p.pollQuestion3th);
    readInt(map, "pollQuestion4th", p.pollQuestion4th);
    readInt(map, "adsShow", p.adsShow);
    auto date = map.find("saveDate");
    if (date == map.end() || !date->is_string()) return false;
    p.saveDate = date->get<std::string>();
    return true;
}

UserPreferences LoadUserPreferences(const DataContext& ctx) {
    UserPreferences p = NewUserPreferences(ctx.config);
    if (ctx.config.PreferencesKey.empty()) ctx.log.line("PreferencesKey is not set; the preferences key is weak");
    const std::string& secret = ctx.config.PreferencesKey;
    auto authentic = [&](std::string_view bytes) {
        return OpenSealedMap(bytes, secret, UserPreferencesRole).has_value();
    };
    LoadResult loaded = DurableFile(ctx.fileSystem, ctx.log).load(UserPreferencesPath(ctx), authentic, true);
    if (!loaded.found()) return p;
    const std::string today = SaveDateText(ctx.clock.now());
    if (!ApplyUserPreferencesMap(*OpenSealedMap(loaded.bytes, secret, UserPreferencesRole), p)) p.saveDate = today;
    resetDailyCount(p, today);
    return p;
}

bool SaveUserPreferences(const DataContext& ctx, UserPreferences& p) {
    resetDailyCount(p, SaveDateText(ctx.clock.now()));
    std::string sealed = SealMap(UserPreferencesToMap(p), ctx.config.PreferencesKey, UserPreferencesRole);
    return DurableFile(ctx.fileSystem, ctx.log).save(UserPreferencesPath(ctx), sealed);
}

}  // namespace data
