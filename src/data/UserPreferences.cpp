#include "data/UserPreferences.h"

#include <climits>
#include <cmath>
#include <iterator>
#include <variant>

#include "data/Catalogue.h"
#include "data/DataContext.h"
#include "data/DurableFile.h"
#include "data/ProtectedMap.h"
#include "platform/Dialogs.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "config/Config.h"

namespace data {

namespace {

// Every stored key beside its field, in the order of the file; the writer and the reader
// both walk this one list.
using Field = std::variant<int UserPreferences::*, double UserPreferences::*, std::string UserPreferences::*>;
struct StoredKey {
    const char* key;
    Field field;
};
const StoredKey StoredKeys[] = {
    {"sound", &UserPreferences::sound},
    {"stars_number", &UserPreferences::stars_number},
    {"lives_number", &UserPreferences::lives_number},
    {"max_lives_number", &UserPreferences::max_lives_number},
    {"displayed_interstital_ads_number", &UserPreferences::displayed_interstital_ads_number},
    {"current_world_id", &UserPreferences::current_world_id},
    {"mainMenuGridViewDrawY", &UserPreferences::mainMenuGridViewDrawY},
    {"giftsController_giftTriggerDateTime", &UserPreferences::giftsController_giftTriggerDateTime},
    {"game_rated", &UserPreferences::game_rated},
    {"pollCompleted", &UserPreferences::pollCompleted},
    {"pollQuestion3th", &UserPreferences::pollQuestion3th},
    {"pollQuestion4th", &UserPreferences::pollQuestion4th},
    {"adsShow", &UserPreferences::adsShow},
    {"saveDate", &UserPreferences::saveDate},
};
constexpr int StoredKeyCount = static_cast<int>(std::size(StoredKeys));

// One value onto its field; false (field unchanged) when the value has the wrong type.
bool readValue(const nlohmann::json& value, int& field) {
    if (!value.is_number()) return false;
    double v = value.get<double>();
    if (std::isnan(v)) return false;
    field = v <= INT_MIN ? INT_MIN : v >= INT_MAX ? INT_MAX : static_cast<int>(v);
    return true;
}
bool readValue(const nlohmann::json& value, double& field) {
    if (!value.is_number()) return false;
    field = value.get<double>();
    return true;
}
bool readValue(const nlohmann::json& value, std::string& field) {
    if (!value.is_string()) return false;
    field = value.get<std::string>();
    return true;
}

// A new day starts the rewarded-video count again.
void resetDailyCount(UserPreferences& p, const std::string& today) {
    if (p.saveDate == today) return;
    p.adsShow = 0;
    p.saveDate = today;
}

// Without the setting there is no key that can open the player's file, and a file sealed
// with an empty key would not open with the real one: the maker must hear of it, and the
// player's files must stay as they are.
bool keyMissing(const DataContext& ctx) { return ctx.config.PreferencesKey.empty(); }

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
    nlohmann::json map = nlohmann::json::object();
    for (const StoredKey& stored : StoredKeys)
        std::visit([&](auto member) { map[stored.key] = p.*member; }, stored.field);
    return map;
}

StoredKeysRead ApplyUserPreferencesMap(const nlohmann::json& map, UserPreferences& p) {
    StoredKeysRead read;
    if (!map.is_object()) return read;
    for (const StoredKey& stored : StoredKeys) {
        auto it = map.find(stored.key);
        if (it == map.end()) continue;
        if (!std::visit([&](auto member) { return readValue(*it, p.*member); }, stored.field)) continue;
        ++read.count;
        if (std::holds_alternative<std::string UserPreferences::*>(stored.field)) read.saveDate = true;
    }
    return read;
}

data::FileVerdict JudgeUserPreferences(std::string_view bytes, std::string_view secret) {
    std::optional<nlohmann::json> map = OpenSealedMap(bytes, secret, UserPreferencesRole);
    if (!map) return {};
    UserPreferences scratch;
    StoredKeysRead read = ApplyUserPreferencesMap(*map, scratch);
    return {true, read.count, read.count == StoredKeyCount && static_cast<int>(map->size()) == StoredKeyCount};
}

UserPreferences LoadUserPreferences(const DataContext& ctx) {
    UserPreferences p = NewUserPreferences(ctx.config);
    const std::string today = SaveDateText(ctx.clock.now());
    // A new player's day starts now, so the first save does not reset today's count.
    p.saveDate = today;
    if (keyMissing(ctx)) {
        ctx.log.line(std::string(PreferencesKeyMissingText) + "; running with the defaults, the player's files untouched");
        ctx.dialogs.showMessage(CatalogueMessageTitle, PreferencesKeyMissingText);
        return p;
    }
    const std::string& secret = ctx.config.PreferencesKey;
    auto judge = [&](std::string_view bytes) { return JudgeUserPreferences(bytes, secret); };
    LoadResult loaded = DurableFile(ctx.fileSystem, ctx.log).load(UserPreferencesPath(ctx), judge, true);
    if (!loaded.found()) return p;
    if (!ApplyUserPreferencesMap(*OpenSealedMap(loaded.bytes, secret, UserPreferencesRole), p).saveDate)
        p.saveDate = today;
    resetDailyCount(p, today);
    return p;
}

bool SaveUserPreferences(const DataContext& ctx, UserPreferences& p) {
    resetDailyCount(p, SaveDateText(ctx.clock.now()));
    if (keyMissing(ctx)) return false;
    std::string sealed = SealMap(UserPreferencesToMap(p), ctx.config.PreferencesKey, UserPreferencesRole);
    return DurableFile(ctx.fileSystem, ctx.log).save(UserPreferencesPath(ctx), sealed);
}

}  // namespace data
