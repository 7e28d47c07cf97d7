// Sound effects by role, honouring the player's sound switch.
#include <gtest/gtest.h>

#include "base/Sound.h"
#include "support/TestGame.h"

using base::SoundRole;
using testsupport::TestGame;

TEST(Sound, EachRolePlaysItsOwnSound) {
    const std::pair<SoundRole, const char*> roles[] = {
        {SoundRole::click, "click"},
        {SoundRole::worldChosen, "worldChosen"},
        {SoundRole::levelChosen, "levelChosen"},
        {SoundRole::correctAnswer, "correctAnswer"},
        {SoundRole::correctAnswerAllStars, "correctAnswerAllStars"},
        {SoundRole::wrongAnswer, "wrongAnswer"},
        {SoundRole::starsSpent, "starsSpent"},
        {SoundRole::notEnough, "notEnough"},
    };
    TestGame tg;
    std::vector<std::string> expected;
    for (const auto& [role, name] : roles) {
        base::PlaySound(tg.game(), role);
        expected.push_back(name);
    }
    EXPECT_EQ(tg.audio.played(), expected);
    EXPECT_EQ(static_cast<int>(SoundRole::click), 0);
    EXPECT_EQ(static_cast<int>(SoundRole::notEnough), 8);
}

TEST(Sound, SoundOffPlaysNothing) {
    TestGame tg;
    base::PlaySound(tg.game(), SoundRole::click);
    tg.game().player.userPreferences.sound = 0;
    base::PlaySound(tg.game(), SoundRole::wrongAnswer);
    base::PlaySound(tg.game(), SoundRole::correctAnswerAllStars);
    EXPECT_EQ(tg.audio.played(), std::vector<std::string>{"click"});
    tg.game().player.userPreferences.sound = 1;
    base::PlaySound(tg.game(), SoundRole::starsSpent);
    EXPECT_EQ(tg.audio.played(), (std::vector<std::string>{"click", "starsSpent"}));
}

TEST(Sound, BufferLengthIsAQuarterOfTheSound) {
    TestGame tg;
    tg.audio.lengths["correctAnswerAllStars"] = 1.2;
    EXPECT_DOUBLE_EQ(base::GetBufferSoundLength(tg.game(), SoundRole::correctAnswerAllStars), 0.3);
    EXPECT_DOUBLE_EQ(base::GetBufferSoundLength(tg.game(), SoundRole::click), 0);  // unknown length
}

TEST(Sound, EveryRoleHasItsSoundFile) {
    for (int id = 0; id <= 8; ++id) {
        if (id == 1) continue;  // no role
        const std::string name(base::SoundName(static_cast<SoundRole>(id)));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(PELOMIRA_CONTENT_DIR) / "sounds" / (name + ".wav")))
            << name;
    }
}
