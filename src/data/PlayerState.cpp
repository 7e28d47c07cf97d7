#include "data/PlayerState.h"

namespace data {

namespace {

nlohmann::json dumpWorlds(const std::vector<WorldProgressTransfer>& worlds) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& world : worlds) {
        nlohmann::json levels = nlohmann::json::array();
        for (const auto& level : world.levelsProgress) {
            nlohmann::json buttons = nlohmann::json::array();
            for (const auto& b : level.answerButtons)
                buttons.push_back({{"isActive", b.isActive},
                                   {"isCorrect", b.isCorrect},
                                   {"answer", b.answer},
                                   {"translationY", b.translationY}});
            levels.push_back({{"levelId", level.levelId},
                              {"state", level.state},
                              {"percent", level.percent},
                              {"starsForLevel", level.starsForLevel},
                              {"answerButtons", std::move(buttons)}});
        }
        out.push_back({{"worldId", world.worldId},
                       {"state", world.state},
                       {"achievedStarsNumber", world.achievedStarsNumber},
                       {"levelsProgress", std::move(levels)}});
    }
    return out;
}

}  // namespace

nlohmann::json DumpUserPreferences(const UserPreferences& preferences) {
    nlohmann::json out = UserPreferencesToMap(preferences);
    out["maxAdsShow"] = preferences.maxAdsShow;
    return out;
}

nlohmann::json DumpGameProgress(const GameProgressTransfer& progress) {
    return {{"worldsProgress", dumpWorlds(progress.worldsProgress)},
            {"bonusWorldsProgress", dumpWorlds(progress.bonusWorldsProgress)}};
}

nlohmann::json DumpPlayerState(const PlayerState& state) {
    return {{"userPreferences", DumpUserPreferences(state.userPreferences)},
            {"gameProgress", DumpGameProgress(state.gameProgress)}};
}

}  // namespace data
