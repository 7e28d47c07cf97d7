#include <gtest/gtest.h>

#include "app/Script.h"

using app::ParseScript;
using app::ScriptAction;

TEST(Script, ParsesEveryActionAndExpandsTapAndBack) {
    auto s = ParseScript(
        "# a comment line\n"
        "10 tap 100 200.5   # trailing comment\n"
        "\n"
        "12 back\n"
        "5 press 1 2\n"
        "6 move 3 4\n"
        "7 release 3 4\n"
        "20 pause\n"
        "30 resume\n"
        "31 clock +3600\n"
        "40 screenshot out/a.png\n"
        "41 dump d.json\n"
        "50 quit\n");
    ASSERT_TRUE(s.ok()) << s.error;
    std::vector<std::pair<long long, ScriptAction::Kind>> got;
    for (const auto& a : s.actions) got.emplace_back(a.frame, a.kind);
    const std::vector<std::pair<long long, ScriptAction::Kind>> want = {
        {5, ScriptAction::Press},       {6, ScriptAction::Move},        {7, ScriptAction::Release},
        {10, ScriptAction::Press},      {11, ScriptAction::Release},    {12, ScriptAction::BackPress},
        {13, ScriptAction::BackRelease}, {20, ScriptAction::Pause},     {30, ScriptAction::Resume},
        {31, ScriptAction::Clock},      {40, ScriptAction::Screenshot}, {41, ScriptAction::Dump},
        {50, ScriptAction::Quit}};
    EXPECT_EQ(got, want);
    EXPECT_DOUBLE_EQ(s.actions[3].y, 200.5);
    EXPECT_DOUBLE_EQ(s.actions[9].seconds, 3600);
    EXPECT_EQ(s.actions[10].file, "out/a.png");
}

TEST(Script, RefusesABadLineNamingItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 tap 1 2\n2 jump 3 4\n", "line 2: unknown action 'jump'"},
        {"x tap 1 2\n", "line 1: 'x' is not a frame number"},
        {"-3 back\n", "line 1: '-3' is not a frame number"},
        {"\n\n3 tap 1\n", "line 3: 'tap' takes 2 argument(s), got 1"},
        {"4 tap a b\n", "line 1: coordinates must be numbers"},
        {"1 back now\n", "line 1: 'back' takes 0 argument(s), got 1"},
        {"1 clock 60\n", "line 1: clock takes +SECONDS"},
        {"1 screenshot\n", "line 1: 'screenshot' takes 1 argument(s), got 0"},
        {"7\n", "line 1: missing action after the frame number"},
    };
    for (const auto& c : cases) {
        auto s = ParseScript(c.text);
        EXPECT_EQ(s.error, c.error) << c.text;
        EXPECT_TRUE(s.actions.empty());
    }
}
