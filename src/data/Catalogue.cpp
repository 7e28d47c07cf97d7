#include "data/Catalogue.h"

#include <algorithm>
#include <array>

#include "data/DataContext.h"
#include "data/Ini.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "config/Config.h"

namespace data {

namespace {

constexpr std::array<std::string_view, 11> CategoryNames = {
    "age", "name", "special", "most", "image", "location", "job", "height", "quote", "movies", "music",
};

constexpr int MaxWrongAnswers = 3;

IniFile openCatalogue(const DataContext& ctx, int worldsGroup, const IniDocument::SectionFilter& keepKeysOf) {
    // A bonus group without a name has an empty path, which reads as an empty catalogue.
    return IniFile::openContent(CataloguePath(ctx, worldsGroup), keepKeysOf, &ctx.log);
}

void readComputedAge(const IniDocument& ini, const std::string& section, const platform::DateTime& today,
                     platform::Dialogs& dialogs, LevelTransfer& level) {
    int day = ini.readInt(section, "birth_day", 0);
    int month = ini.readInt(section, "birth_month", 0);
    int year = ini.readInt(section, "birth_year", 0);
    if (day == 0 || month == 0 || year == 0) {
        dialogs.showMessage(CatalogueMessageTitle, "Blad w pytaniu o wiek: " + section);
        return;
    }
    long long age = AgeOn(day, month, year, today);
    level.correctAnswer = std::to_string(age);
    for (int i = 1; i <= MaxWrongAnswers; ++i) {
        std::string key = "wrong_year_diff_" + std::to_string(i);
        if (!ini.hasKey(section, key)) break;
        level.wrongAnswers.push_back(std::to_string(age + ini.readInt(section, key, 0)));
    }
}

void readOrdinary(const IniDocument& ini, const std::string& section, LevelTransfer& level) {
    std::replace(level.questionText.begin(), level.questionText.end(), '\'', '"');
    level.imageName = "img_" + ini.readText(section, "image_name", "");
    level.gameRoomImageYTranslation = ini.readNumber(section, "game_room_image_y_translation", 0);
    level.correctAnswer = ini.readText(section, "right_answer", "");
    for (int i = 1; i <= MaxWrongAnswers; ++i) {
        std::string key = "wrong_answer_" + std::to_string(i);
        if (!ini.hasKey(section, key)) break;
        level.wrongAnswers.push_back(ini.readText(section, key, ""));
    }
}

}  // namespace

int CategoryIdOf(std::string_view name) {
    for (size_t i = 0; i < CategoryNames.size(); ++i)
        if (CategoryNames[i] == name) return static_cast<int>(i);
    return CategoryNone;
}

int CategoryStringToId(std::string_view name, platform::Dialogs& dialogs) {
    int id = CategoryIdOf(name);
    if (id == CategoryNone)
        dialogs.showMessage(CatalogueMessageTitle, "CategoryStringToId - Nie wspierana kategoria: " + std::string(name));
    return id;
}

std::filesystem::path CataloguePath(const DataContext& ctx, int worldsGroup) {
    if (worldsGroup == 0) return ctx.storage.contentPath("questions.ini");
    if (ctx.config.BonusWorldsFileName.empty()) return {};
    return ctx.storage.contentPath(ctx.config.BonusWorldsFileName + ".ini");
}

std::string QuestionSectionName(int worldId, int levelId) {
    return "question_" + std::to_string(worldId) + "_" + std::to_string(levelId);
}

long long AgeOn(int birthDay, int birthMonth, int birthYear, const platform::DateTime& today) {
    long long age = static_cast<long long>(today.year) - birthYear - 1;
    if (today.month > birthMonth || (today.month == birthMonth && today.day >= birthDay)) ++age;
    return age;
}

std::optional<LevelTransfer> ReadLevel(const IniDocument& ini, int worldId, int levelId,
                                       const platform::DateTime& today, platform::Dialogs& dialogs) {
    const std::string section = QuestionSectionName(worldId, levelId);
    if (!ini.hasSection(section)) return std::nullopt;
    LevelTransfer level;
    level.worldId = worldId;
    level.levelId = levelId;
    level.questionType = CategoryStringToId(ini.readText(section, "type", ""), dialogs);
    level.questionText = ini.readText(section, "question_text", "");
    bool computedAge = level.questionType == CategoryAge && ini.hasKey(section, "birth_day") &&
                       ini.readInt(section, "birth_day", -1) != -1;
    if (computedAge)
        readComputedAge(ini, section, today, dialogs, level);
    else
        readOrdinary(ini, section, level);
    return level;
}

std::optional<LevelTransfer> LoadLevel(const DataContext& ctx, int worldId, int levelId, int worldsGroup) {
    const std::string section = QuestionSectionName(worldId, levelId);
    IniFile file = openCatalogue(ctx, worldsGroup, [&](std::string_view name) { return name == section; });
    return ReadLevel(file.document(), worldId, levelId, ctx.clock.now(), ctx.dialogs);
}

std::vector<LevelTransfer> LoadLevels(const DataContext& ctx, int worldId, int worldsGroup) {
    // One read of the file serves every level; the result is what level-by-level reading gives.
    const std::string prefix = "question_" + std::to_string(worldId) + "_";
    IniFile file = openCatalogue(ctx, worldsGroup, [&](std::string_view name) { return name.starts_with(prefix); });
    const platform::DateTime today = ctx.clock.now();
    std::vector<LevelTransfer> levels;
    for (int levelId = 1;; ++levelId) {
        std::optional<LevelTransfer> level = ReadLevel(file.document(), worldId, levelId, today, ctx.dialogs);
        if (!level) break;
        levels.push_back(std::move(*level));
    }
    return levels;
}

std::vector<WorldTransfer> LoadWorlds(const DataContext& ctx, int worldsGroup) {
    IniFile file = openCatalogue(ctx, worldsGroup, [](std::string_view) { return false; });
    std::vector<WorldTransfer> worlds;
    for (int worldId = 1; file.sectionExists(QuestionSectionName(worldId, 1)); ++worldId)
        worlds.push_back(WorldTransfer{worldId});
    return worlds;
}

}  // namespace data
