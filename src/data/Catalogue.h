#pragma once
// The question catalogue: questions.ini (worlds group 0) and the optional bonus catalogue
// (group 1, BonusWorldsFileName + ".ini"), both in the content folder. The catalogue is
// never cached: every call reads the file again.
//
// Entry points:
//   LoadWorlds(ctx, group)            the worlds 1, 2, ... up to the first missing one
//   LoadLevels(ctx, worldId, group)   the levels 1, 2, ... of one world
//   LoadLevel(ctx, worldId, levelId, group)   one question, or nullopt
//   CategoryStringToId(name, dialogs) a category name to its id (-1 with a message)
// Each question is the section "question_<world>_<level>". Computed age questions take
// their answers from a birth date and today's date, so they follow the calendar.
// A missing catalogue file reads as an empty catalogue.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"

namespace platform {
class Dialogs;
}

namespace data {

struct DataContext;
class IniDocument;

enum QuestionCategory : int {
    CategoryNone = -1,
    CategoryAge = 0,
    CategoryName = 1,
    CategorySpecial = 2,
    CategoryMost = 3,
    CategoryImage = 4,
    CategoryLocation = 5,
    CategoryJob = 6,
    CategoryHeight = 7,
    CategoryQuote = 8,
    CategoryMovies = 9,
    CategoryMusic = 10,
};

struct WorldTransfer {
    int worldId = -1;
};

struct LevelTransfer {
    int worldId = -1;
    int levelId = -1;
    int questionType = CategoryNone;
    std::string questionText;
    std::string correctAnswer;
    std::vector<std::string> wrongAnswers;  // catalogue order, at most three
    std::string imageName;                  // photograph file without ".jpg"
    double gameRoomImageYTranslation = 0;
};

// Title of the blocking messages about the catalogue.
inline constexpr const char* CatalogueMessageTitle = "Pelomira";

// The id of a category name, or -1; no message.
int CategoryIdOf(std::string_view name);
// The id of a category name; an unknown name shows the blocking message and gives -1.
int CategoryStringToId(std::string_view name, platform::Dialogs& dialogs);

std::vector<WorldTransfer> LoadWorlds(const DataContext& ctx, int worldsGroup);
std::vector<LevelTransfer> LoadLevels(const DataContext& ctx, int worldId, int worldsGroup);
std::optional<LevelTransfer> LoadLevel(const DataContext& ctx, int worldId, int levelId, int worldsGroup);

// The catalogue file of a worlds group; empty for a bonus group without a name.
std::filesystem::path CataloguePath(const DataContext& ctx, int worldsGroup);
std::string QuestionSectionName(int worldId, int levelId);
// Reads one question from a parsed catalogue (the rules of LoadLevel without the file).
std::optional<LevelTransfer> ReadLevel(const IniDocument& catalogue, int worldId, int levelId,
                                       const platform::DateTime& today, platform::Dialogs& dialogs);
// Age in completed years on `today` of a person born on day/month/year.
long long AgeOn(int birthDay, int birthMonth, int birthYear, const platform::DateTime& today);

}  // namespace data
