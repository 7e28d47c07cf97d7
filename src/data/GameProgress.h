#pragma once
// The player's progress: for every world of the catalogue whether it and each of its levels
// is locked (0), open (1) or completed (2), the stars earned, and the answer buttons of a
// level left half-played. Kept in memory under one GameProgressTransfer and written whole to
// game_progress.ini in the private folder (group 1: BonusWorldsFileName + "_progress.ini")
// after every change.
//
// Entry points:
//   LoadGameProgress(ctx, progress, group)    once at start: read, then create or extend
//   SaveGameProgress(ctx, progress, group)    after every change (false: not saved, retry later)
//   GameProgress_GetWorld / GameProgress_GetLevel           look-ups, nullptr for none
//   GameProgress_GetCompletedLevelsNumber(progress, world or nullptr for all, group)
//   GameProgress_OnCurrentLevelCompleted(ctx, progress, worldId, levelId, group)
//   GameProgress_UpdateAnswerButtons(progress, worldId, levelId, buttons)   group 0, no save
#include <filesystem>
#include <string>
#include <vector>

#include "data/Catalogue.h"
#include "data/DurableFile.h"

namespace data {

struct DataContext;
class IniDocument;

enum ProgressState : int { StateLocked = 0, StateUnlocked = 1, StateCompleted = 2 };

struct AnswerButtonTransfer {
    int isActive = 0;
    int isCorrect = 0;
    std::string answer;
    double translationY = -1;
};

struct LevelProgressTransfer {
    int levelId = -1;
    int state = StateLocked;
    double percent = 0;
    int starsForLevel = 3;
    std::vector<AnswerButtonTransfer> answerButtons;  // panel order, top to bottom
};

struct WorldProgressTransfer {
    int worldId = -1;
    int state = StateLocked;
    int achievedStarsNumber = 0;
    std::vector<LevelProgressTransfer> levelsProgress;  // record i has level id i + 1
};

struct GameProgressTransfer {
    std::vector<WorldProgressTransfer> worldsProgress;       // group 0
    std::vector<WorldProgressTransfer> bonusWorldsProgress;  // group 1

    std::vector<WorldProgressTransfer>& group(int worldsGroup) {
        return worldsGroup == 1 ? bonusWorldsProgress : worldsProgress;
    }
    const std::vector<WorldProgressTransfer>& group(int worldsGroup) const {
        return worldsGroup == 1 ? bonusWorldsProgress : worldsProgress;
    }
};

// What GameProgress_UpdateAnswerButtons needs of an on-screen answer button.
struct AnswerButtonState {
    bool isActive = false;
    bool isCorrect = false;
    std::string answerText;
    double translationY = -1;
};

std::filesystem::path GameProgressPath(const DataContext& ctx, int worldsGroup);

void LoadGameProgress(const DataContext& ctx, GameProgressTransfer& progress, int worldsGroup);
void InitializeGameProgress(const DataContext& ctx, GameProgressTransfer& progress,
                            const std::vector<WorldTransfer>& worlds, int worldsGroup);
void UpdateGameProgress(const DataContext& ctx, GameProgressTransfer& progress,
                        const std::vector<WorldTransfer>& worlds, int worldsGroup);
bool SaveGameProgress(const DataContext& ctx, const GameProgressTransfer& progress, int worldsGroup);

WorldProgressTransfer* GameProgress_GetWorld(GameProgressTransfer& progress, int worldId, int worldsGroup);
LevelProgressTransfer* GameProgress_GetLevel(GameProgressTransfer& progress, int worldId, int levelId,
                                             int worldsGroup);
int GameProgress_GetCompletedLevelsNumber(const GameProgressTransfer& progress,
                                          const WorldProgressTransfer* worldProgress, int worldsGroup);
void GameProgress_OnCurrentLevelCompleted(const DataContext& ctx, GameProgressTransfer& progress, int worldId,
                                          int levelId, int worldsGroup);
void GameProgress_UpdateAnswerButtons(GameProgressTransfer& progress, int worldId, int levelId,
                                      const std::vector<AnswerButtonState>& answerButtons);

// The INI text of one group's progress, and back (used by the save, the load and the fuzzer).
std::string GameProgressToIniText(const std::vector<WorldProgressTransfer>& worlds);
// Reading goes on past damage: each missing key reads as its default and the first missing
// world, level or answer-button section ends its loop.
std::vector<WorldProgressTransfer> GameProgressFromIni(const IniDocument& ini);
// What a progress file yields: its world and level records (whole: exactly the writer's text
// for them). A file that yields fewer records than its backup is not taken over it.
FileVerdict JudgeGameProgress(std::string_view bytes);
// Takes into `worlds` what only `other` holds: its worlds and levels that `worlds` lacks, and
// each world or level that `other` has further along (states never move back). Returns how
// many records were taken.
int MergeGameProgress(std::vector<WorldProgressTransfer>& worlds, const std::vector<WorldProgressTransfer>& other);

}  // namespace data
