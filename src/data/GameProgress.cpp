#include "data/GameProgress.h"

#include <algorithm>

#include "data/DataContext.h"
#include "data/DurableFile.h"
#include "data/Ini.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Storage.h"
#include "config/Config.h"

namespace data {

namespace {

std::string worldSection(int worldId) { return "world_" + std::to_string(worldId); }

std::string levelSection(int worldId, int levelId) {
    return "level_" + std::to_string(worldId) + "_" + std::to_string(levelId);
}

std::string answerSection(int worldId, int levelId, int k) {
    return "answer_button_" + std::to_string(worldId) + "_" + std::to_string(levelId) + "_" + std::to_string(k);
}

std::vector<LevelProgressTransfer> newLevels(const config::Config& config) {
    std::vector<LevelProgressTransfer> levels;
    for (int id = 1; id <= config.LevelsNumberPerWorld; ++id) {
        LevelProgressTransfer level;
        level.levelId = id;
        level.state = (id <= config.InitiallyUnlockedLevelsNumber || config.UnlockAllLevels == 1) ? StateUnlocked
                                                                                                  : StateLocked;
        levels.push_back(std::move(level));
    }
    return levels;
}

int completedLevels(const WorldProgressTransfer& world) {
    return static_cast<int>(std::count_if(world.levelsProgress.begin(), world.levelsProgress.end(),
                                          [](const LevelProgressTransfer& l) { return l.state == StateCompleted; }));
}

// The rule that opens the world after `world`: few enough of its levels left unsolved.
bool solvedEnoughToOpenNext(const config::Config& config, const WorldProgressTransfer& world) {
    int levels = static_cast<int>(world.levelsProgress.size());
    return completedLevels(world) >= levels - config.MaxNotResolvedLevelsNumberToUnlockNewWorld;
}

}  // namespace

std::filesystem::path GameProgressPath(const DataContext& ctx, int worldsGroup) {
    if (worldsGroup == 1) return ctx.storage.privatePath(ctx.config.BonusWorldsFileName + "_progress.ini");
    return ctx.storage.privatePath("game_progress.ini");
}

std::string GameProgressToIniText(const std::vector<WorldProgressTransfer>& worlds) {
    IniWriter ini;
    for (const auto& world : worlds) {
        ini.section(worldSection(world.worldId));
        ini.number("state", world.state);
        ini.number("achievedStarsNumber", world.achievedStarsNumber);
        for (const auto& level : world.levelsProgress) {
            ini.section(levelSection(world.worldId, level.levelId));
            ini.number("state", level.state);
            ini.number("percent", level.percent);
            ini.number("starsForLevel", level.starsForLevel);
            int k = 1;
            for (const auto& button : level.answerButtons) {
                ini.section(answerSection(world.worldId, level.levelId, k++));
                ini.number("isActive", button.isActive);
                ini.number("isCorrect", button.isCorrect);
                ini.text("answer", button.answer);
                ini.number("translationY", button.translationY);
            }
        }
    }
    return ini.take();
}

std::vector<WorldProgressTransfer> GameProgressFromIni(const IniDocument& ini) {
    std::vector<WorldProgressTransfer> worlds;
    for (int w = 1; ini.hasSection(worldSection(w)); ++w) {
        WorldProgressTransfer world;
        world.worldId = w;
        world.state = ini.readInt(worldSection(w), "state", 0);
        world.achievedStarsNumber = ini.readInt(worldSection(w), "achievedStarsNumber", 0);
        for (int l = 1; ini.hasSection(levelSection(w, l)); ++l) {
            const std::string ls = levelSection(w, l);
            LevelProgressTransfer level;
            level.levelId = l;
            level.state = ini.readInt(ls, "state", 0);
            level.percent = ini.readNumber(ls, "percent", 0);
            level.starsForLevel = ini.readInt(ls, "starsForLevel", 0);
            for (int k = 1; ini.hasSection(answerSection(w, l, k)); ++k) {
                const std::string bs = answerSection(w, l, k);
                AnswerButtonTransfer button;
                button.isActive = ini.readInt(bs, "isActive", 0);
                button.isCorrect = ini.readInt(bs, "isCorrect", 0);
                button.answer = ini.readText(bs, "answer", "");
                button.translationY = ini.readNumber(bs, "translationY", 0);
                level.answerButtons.push_back(std::move(button));
            }
            world.levelsProgress.push_back(std::move(level));
        }
        worlds.push_back(std::move(world));
    }
    return worlds;
}

namespace {

// The record with `id` in a list ordered by id; else nullptr, after inserting `other` where
// it belongs (counted in `taken`).
template <class Record>
Record* matchOrTake(std::vector<Record>& list, const Record& other, int Record::*id, int& taken) {
    auto at = std::find_if(list.begin(), list.end(), [&](const Record& r) { return r.*id >= other.*id; });
    if (at != list.end() && (*at).*id == other.*id) return &*at;
    list.insert(at, other);
    ++taken;
    return nullptr;
}

}  // namespace

int MergeGameProgress(std::vector<WorldProgressTransfer>& worlds, const std::vector<WorldProgressTransfer>& other) {
    // States never move back, so a further state in either copy is what the player earned.
    int taken = 0;
    for (const auto& otherWorld : other) {
        WorldProgressTransfer* world = matchOrTake(worlds, otherWorld, &WorldProgressTransfer::worldId, taken);
        if (!world) continue;
        if (otherWorld.state > world->state) {
            world->state = otherWorld.state;
            ++taken;
        }
        world->achievedStarsNumber = std::max(world->achievedStarsNumber, otherWorld.achievedStarsNumber);
        for (const auto& otherLevel : otherWorld.levelsProgress) {
            LevelProgressTransfer* level =
                matchOrTake(world->levelsProgress, otherLevel, &LevelProgressTransfer::levelId, taken);
            if (level && otherLevel.state > level->state) {
                *level = otherLevel;
                ++taken;
            }
        }
    }
    return taken;
}

bool SaveGameProgress(const DataContext& ctx, const GameProgressTransfer& progress, int worldsGroup) {
    // Written whole from memory, so sections of records that no longer exist (answer buttons
    // of a solved level, say) never linger in the file.
    const std::string bytes = GameProgressToIniText(progress.group(worldsGroup));
    return DurableFile(ctx.fileSystem, ctx.log).save(GameProgressPath(ctx, worldsGroup), bytes);
}

FileVerdict JudgeGameProgress(std::string_view bytes) {
    const std::vector<WorldProgressTransfer> worlds = GameProgressFromIni(IniDocument::parse(bytes));
    long long records = 0;
    for (const auto& world : worlds) records += 1 + static_cast<long long>(world.levelsProgress.size());
    return {true, records, GameProgressToIniText(worlds) == bytes};
}

void LoadGameProgress(const DataContext& ctx, GameProgressTransfer& progress, int worldsGroup) {
    const std::filesystem::path path = GameProgressPath(ctx, worldsGroup);
    LoadResult loaded = DurableFile(ctx.fileSystem, ctx.log).load(path, JudgeGameProgress, true);
    auto& worlds = progress.group(worldsGroup);
    worlds = loaded.found() ? GameProgressFromIni(IniDocument::parse(loaded.bytes))
                            : std::vector<WorldProgressTransfer>{};
    if (!loaded.otherBytes.empty()) {
        const int taken = MergeGameProgress(worlds, GameProgressFromIni(IniDocument::parse(loaded.otherBytes)));
        ctx.log.line(path.filename().string() + ": " + std::to_string(worlds.size()) + " worlds read, " +
                     std::to_string(taken) + " records taken back from the other copy");
        // A clean file again, so the next start refreshes the backup from it.
        if (taken > 0 || loaded.damaged) SaveGameProgress(ctx, progress, worldsGroup);
    }
    std::vector<WorldTransfer> catalogue = LoadWorlds(ctx, worldsGroup);
    if (worlds.empty())
        InitializeGameProgress(ctx, progress, catalogue, worldsGroup);
    else if (worlds.size() < catalogue.size())
        UpdateGameProgress(ctx, progress, catalogue, worldsGroup);
}

void InitializeGameProgress(const DataContext& ctx, GameProgressTransfer& progress,
                            const std::vector<WorldTransfer>& worlds, int worldsGroup) {
    ctx.log.line("InitializeGameProgress");
    auto& records = progress.group(worldsGroup);
    records.clear();
    for (const auto& w : worlds) {
        WorldProgressTransfer world;
        world.worldId = w.worldId;
        world.state = (w.worldId == 1 || ctx.config.UnlockAllLevels == 1) ? StateUnlocked : StateLocked;
        world.levelsProgress = newLevels(ctx.config);
        records.push_back(std::move(world));
    }
    SaveGameProgress(ctx, progress, worldsGroup);
}

void UpdateGameProgress(const DataContext& ctx, GameProgressTransfer& progress,
                        const std::vector<WorldTransfer>& worlds, int worldsGroup) {
    for (const auto& w : worlds) {
        if (GameProgress_GetWorld(progress, w.worldId, worldsGroup)) continue;
        WorldProgressTransfer world;
        world.worldId = w.worldId;
        const WorldProgressTransfer* previous = GameProgress_GetWorld(progress, w.worldId - 1, worldsGroup);
        world.state = previous && solvedEnoughToOpenNext(ctx.config, *previous) ? StateUnlocked : StateLocked;
        world.levelsProgress = newLevels(ctx.config);
        progress.group(worldsGroup).push_back(std::move(world));
    }
    SaveGameProgress(ctx, progress, worldsGroup);
}

WorldProgressTransfer* GameProgress_GetWorld(GameProgressTransfer& progress, int worldId, int worldsGroup) {
    for (auto& world : progress.group(worldsGroup))
        if (world.worldId == worldId) return &world;
    return nullptr;
}

LevelProgressTransfer* GameProgress_GetLevel(GameProgressTransfer& progress, int worldId, int levelId,
                                             int worldsGroup) {
    WorldProgressTransfer* world = GameProgress_GetWorld(progress, worldId, worldsGroup);
    if (!world) return nullptr;
    for (auto& level : world->levelsProgress)
        if (level.levelId == levelId) return &level;
    return nullptr;
}

int GameProgress_GetCompletedLevelsNumber(const GameProgressTransfer& progress,
                                          const WorldProgressTransfer* worldProgress, int worldsGroup) {
    if (worldProgress) return completedLevels(*worldProgress);
    int total = 0;
    for (const auto& world : progress.group(worldsGroup)) total += completedLevels(world);
    return total;
}

void GameProgress_OnCurrentLevelCompleted(const DataContext& ctx, GameProgressTransfer& progress, int worldId,
                                          int levelId, int worldsGroup) {
    WorldProgressTransfer* world = GameProgress_GetWorld(progress, worldId, worldsGroup);
    LevelProgressTransfer* level = GameProgress_GetLevel(progress, worldId, levelId, worldsGroup);
    if (!world || !level || level->state == StateCompleted) return;

    if (ctx.config.AnalyticsEnabled)
        ctx.analytics.sendEvent({"GameProgress", "LevelCompleted_World_" + std::to_string(worldId), "levelId", levelId});

    level->state = StateCompleted;
    level->answerButtons.clear();

    auto& levels = world->levelsProgress;
    auto after = levels.begin() + (level - levels.data()) + 1;
    auto locked = std::find_if(after, levels.end(), [](const LevelProgressTransfer& l) { return l.state == StateLocked; });
    if (locked != levels.end()) locked->state = StateUnlocked;

    if (completedLevels(*world) == static_cast<int>(levels.size())) world->state = StateCompleted;
    world->achievedStarsNumber += level->starsForLevel;

    if (solvedEnoughToOpenNext(ctx.config, *world)) {
        WorldProgressTransfer* next = GameProgress_GetWorld(progress, worldId + 1, worldsGroup);
        if (next && next->state == StateLocked) next->state = StateUnlocked;
    }
    SaveGameProgress(ctx, progress, worldsGroup);
}

void GameProgress_UpdateAnswerButtons(GameProgressTransfer& progress, int worldId, int levelId,
                                      const std::vector<AnswerButtonState>& answerButtons) {
    LevelProgressTransfer* level = GameProgress_GetLevel(progress, worldId, levelId, 0);
    if (!level) return;
    level->answerButtons.clear();
    for (const auto& b : answerButtons)
        level->answerButtons.push_back({b.isActive ? 1 : 0, b.isCorrect ? 1 : 0, b.answerText, b.translationY});
}

}  // namespace data
