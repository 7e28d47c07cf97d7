// Damaged, emptied and half-restored save files: whatever was in a file or its backup
// survives the next start.
#include <gtest/gtest.h>

#include <algorithm>

#include "DataFixture.h"
#include "data/DurableFile.h"
#include "data/GameProgress.h"
#include "data/Ini.h"
#include "data/Settings.h"
#include "data/UserPreferences.h"

namespace datatest {
namespace {

using data::DurableFile;
using data::GameProgressTransfer;

class DamagedSavesTest : public DataTest {
protected:
    fs::path progressPath() { return storage.privatePath("game_progress.ini"); }
    fs::path preferencesPath() { return storage.privatePath("user_preferences.dat"); }

    void catalogueOfWorlds(int count) {
        std::string text;
        for (int w = 1; w <= count; ++w)
            for (int l = 1; l <= 11; ++l) text += "[" + data::QuestionSectionName(w, l) + "]\ntype=name\n";
        writeCatalogue(text);
    }
    static int state(const GameProgressTransfer& p, int world, int level) {
        auto& copy = const_cast<GameProgressTransfer&>(p);
        const auto* l = data::GameProgress_GetLevel(copy, world, level, 0);
        return l ? l->state : -1;
    }
    static GameProgressTransfer parsed(const std::string& text) {
        GameProgressTransfer p;
        p.worldsProgress = data::GameProgressFromIni(data::IniDocument::parse(text));
        return p;
    }
    // Every level at least as far along in `got` as in `floor`.
    static void expectNothingLost(const GameProgressTransfer& got, const GameProgressTransfer& floor) {
        for (const auto& world : floor.worldsProgress)
            for (const auto& level : world.levelsProgress)
                EXPECT_GE(state(got, world.worldId, level.levelId), level.state)
                    << "world " << world.worldId << " level " << level.levelId;
    }
    std::vector<std::string> corruptCopies(const fs::path& family) {
        std::vector<std::string> out;
        for (auto& name : entries(storage.privateDir))
            if (name.starts_with(DurableFile::corruptPrefix(family))) out.push_back(readFile(storage.privateDir / name));
        return out;
    }

    // Three worlds: world 1 solved and in the backup; in the file only, world 2's level 1
    // solved too and level 2 half-played (answer buttons).
    void playedProgress() {
        catalogueOfWorlds(3);
        GameProgressTransfer p;
        data::LoadGameProgress(ctx(), p, 0);
        for (int l = 1; l <= 11; ++l) data::GameProgress_OnCurrentLevelCompleted(ctx(), p, 1, l, 0);
        GameProgressTransfer again;
        data::LoadGameProgress(ctx(), again, 0);  // a start: the backup now holds world 1 solved
        data::GameProgress_OnCurrentLevelCompleted(ctx(), again, 2, 1, 0);
        data::GameProgress_UpdateAnswerButtons(again, 2, 2, {{true, false, "Kraków", 120}, {false, true, "Gdańsk", 240}});
        ASSERT_TRUE(data::SaveGameProgress(ctx(), again, 0));
        fileText = readFile(progressPath());
        backupText = readFile(DurableFile::backupPath(progressPath()));
        ASSERT_EQ(state(parsed(backupText), 1, 11), 2);
        ASSERT_EQ(state(parsed(backupText), 2, 1), 1);
        ASSERT_EQ(state(parsed(fileText), 2, 1), 2);
    }

    std::string fileText, backupText;
};

std::string insertAfter(const std::string& text, const std::string& anchor, const std::string& insert) {
    size_t at = text.find(anchor);
    EXPECT_NE(at, std::string::npos) << anchor;
    return text.substr(0, at + anchor.size()) + insert + text.substr(at + anchor.size());
}

TEST_F(DamagedSavesTest, ADamagedProgressFileLosesNothingThatTheFileOrItsBackupHeld) {
    playedProgress();
    const size_t middle = fileText.find("[level_2_1]");
    const size_t lineEnd = fileText.find('\n', middle / 2);
    struct Case {
        const char* name;
        std::string bytes;
        bool everyLineKept;  // the damage only added to the file
    };
    const Case cases[] = {
        {"empty", "", false},
        {"cut between lines", fileText.substr(0, lineEnd + 1), false},
        {"cut mid-line", fileText.substr(0, fileText.find("starsForLevel=", middle) + 9), false},
        {"a line without '='", insertAfter(fileText, "[level_1_3]\n", "this line has no equals sign\n"), true},
        {"an unterminated '['", insertAfter(fileText, "[level_1_3]\n", "[level_1_3\n"), true},
        {"junk after a quote", insertAfter(fileText, "answer=\"Kraków\"", " junk"), true},
        {"a foreign INI", "[settings]\nPreferencesKey=\"abc\"\n", false},
        {"binary junk", std::string("\x00\xff\xfe[\x01\n=\n", 9), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(storage.privateDir);
        fs::create_directories(storage.privateDir);
        writeFile(progressPath(), c.bytes);
        writeFile(DurableFile::backupPath(progressPath()), backupText);
        log.clear();

        GameProgressTransfer loaded;
        data::LoadGameProgress(ctx(), loaded, 0);
        EXPECT_FALSE(log.contains("InitializeGameProgress"));
        ASSERT_EQ(loaded.worldsProgress.size(), 3u);
        expectNothingLost(loaded, parsed(backupText));
        expectNothingLost(loaded, parsed(c.bytes));
        if (c.everyLineKept) {
            expectNothingLost(loaded, parsed(fileText));
            ASSERT_NE(data::GameProgress_GetLevel(loaded, 2, 2, 0), nullptr);
            EXPECT_EQ(data::GameProgress_GetLevel(loaded, 2, 2, 0)->answerButtons.size(), 2u);
        }
        // The backup never takes less than it had, and the damaged bytes are kept aside.
        expectNothingLost(parsed(readFile(DurableFile::backupPath(progressPath()))), parsed(backupText));
        auto copies = corruptCopies(progressPath());
        EXPECT_NE(std::find(copies.begin(), copies.end(), c.bytes), copies.end());
        // What was read is on disk again, whole: the next start reads the same.
        GameProgressTransfer next;
        data::LoadGameProgress(ctx(), next, 0);
        expectNothingLost(next, loaded);
    }
}

TEST_F(DamagedSavesTest, AnEmptyTemporaryFileLeftByAKilledRestoreNeverBeatsTheBackup) {
    playedProgress();
    fs::rename(progressPath(), DurableFile::backupPath(progressPath()));
    writeFile(DurableFile::tmpPath(progressPath()), "");
    log.clear();

    GameProgressTransfer loaded;
    data::LoadGameProgress(ctx(), loaded, 0);
    EXPECT_FALSE(log.contains("InitializeGameProgress"));
    expectNothingLost(loaded, parsed(fileText));
    EXPECT_EQ(readFile(DurableFile::backupPath(progressPath())), fileText);
    EXPECT_EQ(readFile(progressPath()), fileText);
    EXPECT_FALSE(fs::exists(DurableFile::tmpPath(progressPath())));
}

TEST_F(DamagedSavesTest, WithoutThePreferencesKeyThePlayersFilesStayAsTheyAre) {
    data::UserPreferences p = data::LoadUserPreferences(ctx());
    p.stars_number = 123;
    ASSERT_TRUE(data::SaveUserPreferences(ctx(), p));
    data::LoadUserPreferences(ctx());  // a start that writes the backup
    const std::string file = readFile(preferencesPath());
    const std::string backup = readFile(DurableFile::backupPath(preferencesPath()));
    ASSERT_FALSE(backup.empty());

    // A build whose settings.ini lost the key (or has none at all).
    writeFile(storage.contentPath("settings.ini"), "[settings]\nAdColony_AppId_iOS=\"app\"\n");
    config.PreferencesKey.clear();
    data::LoadSettings(storage.contentPath("settings.ini"), config, log);
    ASSERT_TRUE(config.PreferencesKey.empty());

    data::UserPreferences withoutKey = data::LoadUserPreferences(ctx());
    data::UserPreferences defaults = data::NewUserPreferences(config);
    defaults.saveDate = withoutKey.saveDate;  // a fresh start's day is today
    EXPECT_EQ(withoutKey, defaults);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, data::PreferencesKeyMissingText);
    EXPECT_TRUE(log.contains("PreferencesKey"));
    withoutKey.stars_number = 0;
    EXPECT_FALSE(data::SaveUserPreferences(ctx(), withoutKey));
    EXPECT_EQ(readFile(preferencesPath()), file);
    EXPECT_EQ(readFile(DurableFile::backupPath(preferencesPath())), backup);
    EXPECT_TRUE(corruptCopies(preferencesPath()).empty());

    config.PreferencesKey = "test preferences key";  // the mended build
    EXPECT_EQ(data::LoadUserPreferences(ctx()).stars_number, 123);
}

TEST_F(DamagedSavesTest, EveryRemovalOfAnOldSetAsideCopyIsLogged) {
    constexpr int Starts = DurableFile::KeptCorruptCopies + 3;
    for (int i = 0; i < Starts; ++i) {
        writeFile(preferencesPath(), "tampered " + std::to_string(i));
        data::LoadUserPreferences(ctx());
    }
    EXPECT_EQ(corruptCopies(preferencesPath()).size(), static_cast<size_t>(DurableFile::KeptCorruptCopies));
    int removals = 0;
    for (const auto& line : log.recent()) removals += line.find("removed the old set-aside copy") != std::string::npos;
    EXPECT_EQ(removals, Starts - DurableFile::KeptCorruptCopies);
}

}  // namespace
}  // namespace datatest
