// Which panel and button colours give their white text the darker edge: exactly the light
// ones (yellow, lime, cyan and, among the next-level buttons, amber and mustard).
#include <gtest/gtest.h>

#include "screens/gameplay/TextOnLightColor.h"

namespace {

struct ColourCase {
    const char* name;
    engine::Color colour;
    bool light;
};

class LightColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(LightColour, OnlyLightColoursGetTheEdge) {
    EXPECT_EQ(gameplay::IsLightColor(GetParam().colour), GetParam().light) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    PanelAndButtonColours, LightColour,
    ::testing::Values(ColourCase{"green", {66, 161, 71}, false}, ColourCase{"cyan", {50, 193, 214}, true},
                      ColourCase{"orange", {239, 109, 34}, false}, ColourCase{"pink", {237, 62, 123}, false},
                      ColourCase{"indigo", {62, 77, 161}, false}, ColourCase{"purple", {120, 50, 147}, false},
                      ColourCase{"yellow", {255, 202, 39}, true}, ColourCase{"red", {231, 56, 52}, false},
                      ColourCase{"teal", {47, 163, 145}, false}, ColourCase{"lime", {156, 180, 56}, true},
                      ColourCase{"amber", {251, 181, 38}, true}, ColourCase{"mustard", {199, 190, 49}, true},
                      ColourCase{"vermilion", {236, 87, 42}, false}, ColourCase{"magenta", {180, 57, 135}, false}));

}  // namespace
