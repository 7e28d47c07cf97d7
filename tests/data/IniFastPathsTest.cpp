// The reader's and writer's shortcuts give what the general paths give.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "data/GameProgress.h"
#include "data/Ini.h"

namespace datatest {
namespace {

std::string generalForm(double v) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

TEST(IniFastPaths, WholeNumbersAreWrittenInTheShortestForm) {
    std::vector<double> values = {-0.0, 0.5, -0.5, 99999.5, 1e5, -1e5, 123456, 2147483648.0, 1e300};
    for (int v = -100002; v <= 100002; v += 7) values.push_back(v);
    for (double v : {0.0, 1.0, -1.0, 9999.0, 10000.0, 99999.0, -99999.0, 100000.0, 20000.0}) values.push_back(v);
    for (double v : values) {
        data::IniWriter w;
        w.number("k", v);
        EXPECT_EQ(w.str(), "k=" + generalForm(v) + "\n") << v;
    }
}

TEST(IniFastPaths, WholeNumbersReadAsTheGeneralParserReadsThem) {
    struct {
        const char* text;
        double value;
    } const cases[] = {
        {"0", 0}, {"007", 7}, {"-12", -12}, {"+5", 5}, {"123456789012345", 123456789012345.0},
        {"1234567890123456789", 1234567890123456789.0}, {"-", -1}, {"--1", -1}, {"1e5", 1e5}, {"12.", 12},
    };
    for (const auto& c : cases) {
        const data::IniDocument doc = data::IniDocument::parse(std::string("[s]\nk=") + c.text + "\n");
        EXPECT_EQ(doc.readNumber("s", "k", -1), c.value) << c.text;
    }
    EXPECT_TRUE(std::signbit(data::IniDocument::parse("[s]\nk=-0\n").readNumber("s", "k", 1)));
}

TEST(IniFastPaths, ProgressSectionsInAnyOrderReadTheSame) {
    const std::string inOrder =
        "[world_1]\nstate=1\nachievedStarsNumber=3\n[level_1_1]\nstate=2\npercent=0\nstarsForLevel=3\n"
        "[level_1_2]\nstate=1\npercent=0\nstarsForLevel=3\n[answer_button_1_2_1]\nisActive=1\nisCorrect=0\n"
        "answer=\"Ala \\\"A\\\"\"\ntranslationY=120\n[world_2]\nstate=0\nachievedStarsNumber=0\n";
    const std::string shuffled =
        "[answer_button_1_2_1]\nisActive=1\nisCorrect=0\nanswer=\"Ala \\\"A\\\"\"\ntranslationY=120\n"
        "[world_2]\nstate=0\nachievedStarsNumber=0\n[level_1_2]\nstate=1\npercent=0\nstarsForLevel=3\n"
        "[world_1]\nstate=1\nachievedStarsNumber=3\n[level_1_1]\nstate=2\npercent=0\nstarsForLevel=3\n";
    const auto a = data::GameProgressFromIni(data::IniDocument::parse(inOrder));
    const auto b = data::GameProgressFromIni(data::IniDocument::parse(shuffled));
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(data::GameProgressToIniText(a), data::GameProgressToIniText(b));
    EXPECT_EQ(a[0].levelsProgress[1].answerButtons.at(0).answer, "Ala \"A\"");
    EXPECT_TRUE(data::JudgeGameProgress(data::GameProgressToIniText(a)).whole);
    EXPECT_FALSE(data::JudgeGameProgress(shuffled).whole);
}

}  // namespace
}  // namespace datatest
