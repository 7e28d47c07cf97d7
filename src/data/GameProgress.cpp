#include "data/GameProgress.h"

#include <algorithm>
#include <string_view>

#include "data/DataContext.h"
#include "data/DurableFile.h"
#include "data/Ini.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Storage.h"
#include "config/Config.h"

namespace data {

namespace {

constexpr std::string_view WorldPrefix = "world_", LevelPrefix = "level_", AnswerPrefix = "answer_button_";

NumberedName worldSection(int worldId) { return {WorldPrefix, {worldId}}; }
NumberedName levelSection(int worldId, int levelId) { return {LevelPrefix, {worldId, levelId}}; }
NumberedName answerSection(int worldId, int levelId, int k) { return {AnswerPrefix, {worldId, levelId, k}}; }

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

namespace {

// The progress text, with `afterWorld` called once each world's sections are in `ini`.
template <class AfterWorld>
void writeProgress(const std::vector<WorldProgressTransfer>& worlds, IniWriter& ini, AfterWorld&& afterWorld) {
    for (const auto& world : worlds) {
        ini.numberedSection(WorldPrefix, {world.worldId});
        ini.number("state", world.state);
        ini.number("achievedStarsNumber", world.achievedStarsNumber);
        for (const auto& level : world.levelsProgress) {
            ini.numberedSection(LevelPrefix, {world.worldId, level.levelId});
            ini.number("state", level.state);
            ini.number("percent", level.percent);
            ini.number("starsForLevel", level.starsForLevel);
            int k = 1;
            for (const auto& button : level.answerButtons) {
                ini.numberedSection(AnswerPrefix, {world.worldId, level.levelId, k++});
                ini.number("isActive", button.isActive);
                ini.number("isCorrect", button.isCorrect);
                ini.text("answer", button.answer);
                ini.number("translationY", button.translationY);
            }
        }
        afterWorld();
    }
}

// Whether `bytes` are exactly what the writer writes for `worlds`, compared world by world.
bool writtenAs(const std::vector<WorldProgressTransfer>& worlds, std::string_view bytes) {
    IniWriter ini;
    ini.reserve(4096);
    size_t at = 0;
    bool same = true;
    writeProgress(worlds, ini, [&] {
        const std::string& piece = ini.str();
        same = same && bytes.substr(at, piece.size()) == piece;
        at += piece.size();
        ini.drain();
    });
    return same && at == bytes.size();
}

}  // namespace

std::string GameProgressToIniText(const std::vector<WorldProgressTransfer>& worlds) {
    // One string, sized up front: the text is built straight into it.
    size_t estimate = 0;
    for (const auto& world : worlds) {
        estimate += 64;
        for (const auto& level : world.levelsProgress) {
            estimate += 72;
            for (const auto& button : level.answerButtons) estimate += 112 + button.answer.size() * 2;
        }
    }
    IniWriter ini;
    ini.reserve(estimate);
    writeProgress(worlds, ini, [] {});
    return ini.take();
}

std::vector<WorldProgressTransfer> GameProgressFromIni(const IniDocument& ini) {
    std::vector<WorldProgressTransfer> worlds;
    // Each look-up first tries the section after the last one read: the writer's order.
    IniSection last;
    for (int w = 1;; ++w) {
        const IniSection ws = ini.section(worldSection(w), last);
        if (!ws.exists()) break;
        WorldProgressTransfer world;
        world.worldId = w;
        world.state = ws.readInt("state", 0);
        world.achievedStarsNumber = ws.readInt("achievedStarsNumber", 0);
        last = ws;
        for (int l = 1;; ++l) {
            const IniSection ls = ini.section(levelSection(w, l), last);
            if (!ls.exists()) break;
            LevelProgressTransfer level;
            level.levelId = l;
            level.state = ls.readInt("state", 0);
            level.percent = ls.readNumber("percent", 0);
            level.starsForLevel = ls.readInt("starsForLevel", 0);
            last = ls;
            for (int k = 1;; ++k) {
                const IniSection bs = ini.section(answerSection(w, l, k), last);
                if (!bs.exists()) break;
                AnswerButtonTransfer button;
                button.isActive = bs.readInt("isActive", 0);
                button.isCorrect = bs.readInt("isCorrect", 0);
                button.answer = bs.readText("answer", "");
                button.translationY = bs.readNumber("translationY", 0);
                last = bs;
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

namespace {

FileVerdict verdictOf(std::string_view bytes, const std::vector<WorldProgressTransfer>& worlds) {
    long long records = 0;
    for (const auto& world : worlds) records += 1 + static_cast<long long>(world.levelsProgress.size());
    return {true, records, writtenAs(worlds, bytes)};
}

// The durable load judges each copy of the file and the load then reads one or two of them:
// each distinct content is parsed once (the primary and its backup are usually equal).
class ProgressReader {
public:
    FileVerdict judge(std::string_view bytes) {
        if (const Parsed* p = find(bytes)) return p->verdict;
        Parsed p{IniDocument::parse(bytes), {}, {}};
        p.worlds = GameProgressFromIni(p.ini);
        p.verdict = verdictOf(bytes, p.worlds);
        parsed_.push_back(std::move(p));
        return parsed_.back().verdict;
    }
    // The records of `bytes`; each judged content is handed out once.
    std::vector<WorldProgressTransfer> take(std::string_view bytes) {
        for (auto it = parsed_.begin(); it != parsed_.end(); ++it) {
            if (it->ini.text() != bytes) continue;
            std::vector<WorldProgressTransfer> worlds = std::move(it->worlds);
            parsed_.erase(it);
            return worlds;
        }
        return GameProgressFromIni(IniDocument::parse(bytes));
    }

private:
    struct Parsed {
        IniDocument ini;  // keeps the bytes it was read from
        std::vector<WorldProgressTransfer> worlds;
        FileVerdict verdict;
    };
    const Parsed* find(std::string_view bytes) const {
        for (const auto& p : parsed_)
            if (p.ini.text() == bytes) return &p;
        return nullptr;
    }
    std::vector<Parsed> parsed_;
};

}  // namespace

FileVerdict JudgeGameProgress(std::string_view bytes) {
    return verdictOf(bytes, GameProgressFromIni(IniDocument::parse(bytes)));
}

void LoadGameProgress(const DataContext& ctx, GameProgressTransfer& progress, int worldsGroup) {
    const std::filesystem::path path = GameProgressPath(ctx, worldsGroup);
    ProgressReader reader;
    LoadResult loaded = DurableFile(ctx.fileSystem, ctx.log)
                            .load(path, [&](std::string_view bytes) { return reader.judge(bytes); }, true);
    auto& worlds = progress.group(worldsGroup);
    worlds = loaded.found() ? reader.take(loaded.bytes) : std::vector<WorldProgressTransfer>{};
    if (!loaded.otherBytes.empty()) {
        const int taken = MergeGameProgress(worlds, reader.take(loaded.otherBytes));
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
