#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "DataFixture.h"
#include "data/GameProgress.h"
#include "data/Ini.h"

namespace datatest {
namespace {

using data::GameProgressTransfer;
using ::testing::UnorderedElementsAre;

class GameProgressTest : public DataTest {
protected:
    void catalogueOfWorlds(int count) {
        std::string text;
        for (int w = 1; w <= count; ++w)
            for (int l = 1; l <= 11; ++l)
                text += "[" + data::QuestionSectionName(w, l) + "]\ntype=name\nright_answer=a\nwrong_answer_1=b\n";
        writeCatalogue(text);
    }
    data::IniDocument progressFile() {
        return data::IniDocument::parse(readFile(storage.privatePath("game_progress.ini")));
    }
    int countSections(const std::string& prefix) {
        int n = 0;
        for (auto& s : progressFile().sectionNames()) n += s.starts_with(prefix);
        return n;
    }
    void complete(int world, int level) { data::GameProgress_OnCurrentLevelCompleted(ctx(), progress, world, level, 0); }
    std::vector<int> levelStates(int world) {
        std::vector<int> states;
        for (auto& l : data::GameProgress_GetWorld(progress, world, 0)->levelsProgress) states.push_back(l.state);
        return states;
    }
    int worldState(int world) { return data::GameProgress_GetWorld(progress, world, 0)->state; }

    GameProgressTransfer progress;
};

TEST_F(GameProgressTest, FirstStartCreatesAndSavesTheProgress) {
    catalogueOfWorlds(3);
    data::LoadGameProgress(ctx(), progress, 0);
    EXPECT_TRUE(log.contains("InitializeGameProgress"));
    ASSERT_EQ(progress.worldsProgress.size(), 3u);
    const std::vector<int> fresh = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    for (int w = 1; w <= 3; ++w) {
        EXPECT_EQ(worldState(w), w == 1 ? 1 : 0);
        EXPECT_EQ(levelStates(w), fresh);
        for (auto& l : data::GameProgress_GetWorld(progress, w, 0)->levelsProgress) {
            EXPECT_EQ(l.starsForLevel, 3);
            EXPECT_TRUE(l.answerButtons.empty());
        }
    }
    EXPECT_EQ(countSections("world_"), 3);
    EXPECT_EQ(countSections("level_"), 33);
    EXPECT_EQ(countSections("answer_button_"), 0);

    // The next start reads the same tree back and does not rebuild it.
    log.clear();
    GameProgressTransfer again;
    data::LoadGameProgress(ctx(), again, 0);
    EXPECT_FALSE(log.contains("InitializeGameProgress"));
    EXPECT_EQ(data::GameProgressToIniText(again.worldsProgress),
              data::GameProgressToIniText(progress.worldsProgress));
}

TEST_F(GameProgressTest, UnlockAllLevelsOpensEverythingOnAFirstStart) {
    catalogueOfWorlds(2);
    config.UnlockAllLevels = 1;
    data::LoadGameProgress(ctx(), progress, 0);
    EXPECT_EQ(worldState(2), 1);
    EXPECT_EQ(levelStates(2), std::vector<int>(11, 1));
}

TEST_F(GameProgressTest, CompletingLevelsOpensTheNextLockedLevelAndThenTheNextWorld) {
    catalogueOfWorlds(2);
    data::LoadGameProgress(ctx(), progress, 0);

    complete(1, 2);  // 1, 3 and 4 open: opens 5
    EXPECT_EQ(levelStates(1), (std::vector<int>{1, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(analytics.sent().size(), 1u);
    EXPECT_EQ(analytics.sent()[0].category, "GameProgress");
    EXPECT_EQ(analytics.sent()[0].action, "LevelCompleted_World_1");
    EXPECT_EQ(analytics.sent()[0].label, "levelId");
    EXPECT_EQ(analytics.sent()[0].value, 2);

    data::GameProgress_GetLevel(progress, 1, 11, 0)->state = 1;
    complete(1, 11);  // nothing after it, and no wrap-around to the locked levels 6-10
    EXPECT_EQ(levelStates(1), (std::vector<int>{1, 2, 1, 1, 1, 0, 0, 0, 0, 0, 2}));
    for (int l : {1, 3, 4, 5, 6, 7, 8, 9}) complete(1, l);
    EXPECT_EQ(worldState(1), 1);
    EXPECT_EQ(worldState(2), 0);
    complete(1, 10);  // the last unsolved level
    EXPECT_EQ(worldState(1), 2);
    EXPECT_EQ(worldState(2), 1);
    EXPECT_EQ(data::GameProgress_GetWorld(progress, 1, 0)->achievedStarsNumber, 33);
    EXPECT_EQ(data::GameProgress_GetCompletedLevelsNumber(progress, nullptr, 0), 11);
    EXPECT_EQ(data::GameProgress_GetCompletedLevelsNumber(progress, data::GameProgress_GetWorld(progress, 2, 0), 0), 0);

    // What is in memory is what is on disk.
    EXPECT_EQ(progressFile().readInt("world_1", "state", -1), 2);
    EXPECT_EQ(progressFile().readInt("world_2", "state", -1), 1);
    EXPECT_EQ(progressFile().readInt("world_1", "achievedStarsNumber", -1), 33);
}

// Levels open at the start, and solved levels needed before the next world opens.
TEST_F(GameProgressTest, UnlockingFollowsTheConfiguration) {
    struct Case {
        int initiallyUnlocked, maxNotResolved, solvedToOpenNextWorld;
    };
    for (Case c : {Case{4, 0, 11}, Case{2, 3, 8}, Case{11, 10, 1}}) {
        SCOPED_TRACE("initially unlocked " + std::to_string(c.initiallyUnlocked) + ", max not resolved " +
                     std::to_string(c.maxNotResolved));
        config.InitiallyUnlockedLevelsNumber = c.initiallyUnlocked;
        config.MaxNotResolvedLevelsNumberToUnlockNewWorld = c.maxNotResolved;
        std::filesystem::remove(storage.privatePath("game_progress.ini"));
        catalogueOfWorlds(2);
        progress = {};
        data::LoadGameProgress(ctx(), progress, 0);
        std::vector<int> fresh(11, 0);
        std::fill_n(fresh.begin(), c.initiallyUnlocked, 1);
        EXPECT_EQ(levelStates(1), fresh);
        EXPECT_EQ(levelStates(2), fresh);
        for (int l = 1; l <= 11; ++l) {
            complete(1, l);
            EXPECT_EQ(worldState(2), l >= c.solvedToOpenNextWorld ? 1 : 0) << "after level " << l;
        }
    }
}

TEST_F(GameProgressTest, CompletingACompletedLevelDoesNothing) {
    catalogueOfWorlds(1);
    data::LoadGameProgress(ctx(), progress, 0);
    complete(1, 1);
    const std::string saved = readFile(storage.privatePath("game_progress.ini"));
    std::filesystem::remove(storage.privatePath("game_progress.ini"));
    complete(1, 1);
    EXPECT_EQ(analytics.sent().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(storage.privatePath("game_progress.ini")));  // no save
    EXPECT_EQ(data::GameProgress_GetWorld(progress, 1, 0)->achievedStarsNumber, 3);
    EXPECT_FALSE(saved.empty());
    complete(7, 1);  // unknown ids: nothing
    EXPECT_EQ(analytics.sent().size(), 1u);
}

TEST_F(GameProgressTest, StarsAndAnswerButtonsOfASolvedLevel) {
    catalogueOfWorlds(1);
    config.AnalyticsEnabled = false;
    data::LoadGameProgress(ctx(), progress, 0);
    std::vector<data::AnswerButtonState> buttons = {
        {true, false, "Wrocław", 100}, {false, false, "Kraków \"stare\"", 220.5},
        {true, true, "Gdańsk", 341}, {true, false, "Łódź", 460}};
    data::GameProgress_UpdateAnswerButtons(progress, 1, 3, buttons);
    auto* level = data::GameProgress_GetLevel(progress, 1, 3, 0);
    level->starsForLevel = 2;  // one wrong answer chosen
    ASSERT_TRUE(data::SaveGameProgress(ctx(), progress, 0));
    EXPECT_EQ(countSections("answer_button_1_3_"), 4);
    const data::IniDocument file = progressFile();
    EXPECT_THAT(file.keysOf("world_1"), UnorderedElementsAre("state", "achievedStarsNumber"));
    EXPECT_THAT(file.keysOf("level_1_3"), UnorderedElementsAre("state", "percent", "starsForLevel"));
    EXPECT_THAT(file.keysOf("answer_button_1_3_4"),
                UnorderedElementsAre("isActive", "isCorrect", "answer", "translationY"));

    GameProgressTransfer reread;
    data::LoadGameProgress(ctx(), reread, 0);
    const auto& restored = data::GameProgress_GetLevel(reread, 1, 3, 0)->answerButtons;
    ASSERT_EQ(restored.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(restored[i].isActive, buttons[i].isActive ? 1 : 0);
        EXPECT_EQ(restored[i].isCorrect, buttons[i].isCorrect ? 1 : 0);
        EXPECT_EQ(restored[i].answer, buttons[i].answerText);
        EXPECT_EQ(restored[i].translationY, buttons[i].translationY);
    }

    complete(1, 3);
    EXPECT_TRUE(analytics.sent().empty());  // analytics disabled
    EXPECT_TRUE(level->answerButtons.empty());
    EXPECT_EQ(countSections("answer_button_"), 0);
    EXPECT_EQ(data::GameProgress_GetWorld(progress, 1, 0)->achievedStarsNumber, 2);
}

TEST_F(GameProgressTest, AGrownCatalogueExtendsTheProgress) {
    catalogueOfWorlds(3);
    data::LoadGameProgress(ctx(), progress, 0);
    for (int l = 1; l <= 11; ++l) data::GameProgress_GetLevel(progress, 1, l, 0)->state = 1;
    for (int l = 1; l <= 11; ++l) complete(1, l);
    for (int l = 1; l <= 11; ++l) data::GameProgress_GetLevel(progress, 3, l, 0)->state = 2;
    data::SaveGameProgress(ctx(), progress, 0);

    catalogueOfWorlds(5);
    GameProgressTransfer extended;
    data::LoadGameProgress(ctx(), extended, 0);
    ASSERT_EQ(extended.worldsProgress.size(), 5u);
    EXPECT_EQ(extended.worldsProgress[3].worldId, 4);
    EXPECT_EQ(extended.worldsProgress[3].state, 1);  // world 3 fully solved
    EXPECT_EQ(extended.worldsProgress[4].state, 0);  // world 4 has nothing solved
    EXPECT_EQ(extended.worldsProgress[3].levelsProgress.size(), 11u);
    EXPECT_EQ(countSections("world_"), 5);

    // A catalogue that lost worlds leaves the records alone.
    catalogueOfWorlds(2);
    GameProgressTransfer shrunk;
    data::LoadGameProgress(ctx(), shrunk, 0);
    EXPECT_EQ(shrunk.worldsProgress.size(), 5u);
}

TEST_F(GameProgressTest, ExtendingIgnoresUnlockAllAndLooksAtTheWorldBefore) {
    catalogueOfWorlds(2);
    data::LoadGameProgress(ctx(), progress, 0);
    config.UnlockAllLevels = 1;
    config.MaxNotResolvedLevelsNumberToUnlockNewWorld = 11;  // anything opens the next world
    catalogueOfWorlds(3);
    GameProgressTransfer extended;
    data::LoadGameProgress(ctx(), extended, 0);
    EXPECT_EQ(extended.worldsProgress[2].state, 1);
    EXPECT_EQ(extended.worldsProgress[2].levelsProgress[10].state, 1);  // levels follow UnlockAllLevels

    config.MaxNotResolvedLevelsNumberToUnlockNewWorld = 0;
    GameProgressTransfer gap;
    gap.worldsProgress = {extended.worldsProgress[0]};  // world 2 missing: world 3 stays locked
    data::UpdateGameProgress(ctx(), gap, {{3}}, 0);
    EXPECT_EQ(gap.worldsProgress.back().state, 0);
}

TEST_F(GameProgressTest, DamagedFileReadsWithTheReadingDefaults) {
    catalogueOfWorlds(1);
    writeFile(storage.privatePath("game_progress.ini"),
              "[world_1]\nstate=1\n[level_1_1]\nstate=1\n[level_1_2]\n"
              "[answer_button_1_1_1]\nanswer=\"a\"\n[answer_button_1_1_2]\nisActive=1\nisCorrect=1\n"
              "[answer_button_1_1_4]\nanswer=\"d\"\n[level_1_4]\nstate=2\n[world_3]\nstate=1\n");
    data::LoadGameProgress(ctx(), progress, 0);
    ASSERT_EQ(progress.worldsProgress.size(), 1u);
    const auto& world = progress.worldsProgress[0];
    EXPECT_EQ(world.achievedStarsNumber, 0);
    ASSERT_EQ(world.levelsProgress.size(), 2u);  // level 3 missing ends the levels
    const auto& first = world.levelsProgress[0];
    EXPECT_EQ(first.starsForLevel, 0);  // a missing key reads 0, not the record default
    ASSERT_EQ(first.answerButtons.size(), 2u);  // sections 1, 2 and 4: two records
    EXPECT_EQ(first.answerButtons[0].answer, "a");
    EXPECT_EQ(first.answerButtons[0].translationY, 0);
    EXPECT_EQ(first.answerButtons[1].isCorrect, 1);
    EXPECT_EQ(first.answerButtons[1].answer, "");
    EXPECT_EQ(world.levelsProgress[1].state, 0);
}

TEST_F(GameProgressTest, LookupsReturnNoneForUnknownIds) {
    catalogueOfWorlds(1);
    data::LoadGameProgress(ctx(), progress, 0);
    EXPECT_EQ(data::GameProgress_GetWorld(progress, 2, 0), nullptr);
    EXPECT_EQ(data::GameProgress_GetWorld(progress, 1, 1), nullptr);
    EXPECT_EQ(data::GameProgress_GetLevel(progress, 1, 12, 0), nullptr);
    EXPECT_EQ(data::GameProgress_GetLevel(progress, 2, 1, 0), nullptr);
    ASSERT_NE(data::GameProgress_GetLevel(progress, 1, 11, 0), nullptr);
    EXPECT_EQ(data::GameProgress_GetLevel(progress, 1, 11, 0)->levelId, 11);
}

TEST_F(GameProgressTest, BonusGroupUsesItsOwnCatalogueAndFile) {
    catalogueOfWorlds(1);
    config.BonusWorldsFileName = "extra";
    writeFile(storage.contentPath("extra.ini"), "[question_1_1]\n[question_2_1]\n");
    data::LoadGameProgress(ctx(), progress, 0);
    data::LoadGameProgress(ctx(), progress, 1);
    EXPECT_EQ(progress.worldsProgress.size(), 1u);
    EXPECT_EQ(progress.bonusWorldsProgress.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(storage.privatePath("extra_progress.ini")));
}

}  // namespace
}  // namespace datatest
