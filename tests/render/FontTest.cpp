// Measuring and wrapping against the real Lato font.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/Font.h"
#include "engine/FontStore.h"
#include "render/TestAssets.h"

using engine::Font;

namespace {

TEST(Font, PolishLettersAreTheFontsOwnGlyphs) {
    Font f("Lato-Regular", rendertest::fontFile("Lato-Regular"), 40);
    ASSERT_TRUE(f.ok());
    auto* ttf = static_cast<TTF_Font*>(f.ttfAt(1));
    ASSERT_NE(ttf, nullptr);
    for (Uint32 cp : {U'ą', U'ć', U'ę', U'ł', U'ń', U'ó', U'ś', U'ź', U'ż', U'Ą', U'Ć', U'Ę', U'Ł', U'Ń', U'Ó', U'Ś',
                      U'Ź', U'Ż'})
        EXPECT_TRUE(TTF_GlyphIsProvided32(ttf, cp)) << "U+" << std::hex << cp;
    // UTF-8 is decoded: one glyph per letter, not one per byte.
    EXPECT_NEAR(f.width("żżżż"), 4 * f.width("ż"), 1.0);
}

TEST(Font, MeasuresInViewUnitsWhateverThePixelScale) {
    Font small("Lato-Regular", rendertest::fontFile("Lato-Regular"), 20);
    Font big("Lato-Regular", rendertest::fontFile("Lato-Regular"), 40);
    const std::string text = "Pchnąć w tę łódź jeża lub ośm skrzyń fig";
    EXPECT_NEAR(big.width(text), 2 * small.width(text), 0.005 * big.width(text));
    EXPECT_NEAR(big.lineHeight(), 2 * small.lineHeight(), 0.1);
    EXPECT_GT(big.lineHeight(), 40);  // the line skip is a little more than the em

    // Text rasterised at the display's real scale matches the measured width to a pixel.
    for (double pixelScale : {480.0 / 720.0, 1.0, 1.5, 2.0}) {
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(static_cast<TTF_Font*>(big.ttfAt(pixelScale)), text.c_str(), &w, &h), 0);
        EXPECT_NEAR(w / pixelScale, big.width(text), 1.5 / pixelScale + 0.5) << "pixel scale " << pixelScale;
    }
}

TEST(Font, WrapsAtNewlinesThenGreedilyAtSpaces) {
    Font f("Lato-Regular", rendertest::fontFile("Lato-Regular"), 40);
    const double fitsThree = f.width("Ala ma kota") + 0.5;
    struct Case {
        const char* text;
        double wrapWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 100, {}},
        {"Ala ma kota i psa", -1, {"Ala ma kota i psa"}},
        {"Ala ma kota i psa", fitsThree, {"Ala ma kota", "i psa"}},
        {"Ala\nma kota", -1, {"Ala", "ma kota"}},
        {"Ala\r\nma", -1, {"Ala", "ma"}},
        {"Ala ma kota\n\ni psa", fitsThree, {"Ala ma kota", "", "i psa"}},
        // A word wider than the width keeps its own line, whole.
        {"Konstantynopolitańczykowianeczka ma kota", fitsThree, {"Konstantynopolitańczykowianeczka", "ma kota"}},
        {"Zażółć gęślą jaźń", f.width("Zażółć") + 0.5, {"Zażółć", "gęślą", "jaźń"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.wrap(c.text, c.wrapWidth), c.lines) << c.text;
        const double widest = c.lines.empty() ? 0 : f.width(*std::max_element(c.lines.begin(), c.lines.end(), [&](auto& a, auto& b) { return f.width(a) < f.width(b); }));
        EXPECT_DOUBLE_EQ(f.textWidth(c.text, c.wrapWidth), widest) << c.text;
        EXPECT_DOUBLE_EQ(f.textHeight(c.text, c.wrapWidth, 50), 50.0 * c.lines.size()) << c.text;
        EXPECT_DOUBLE_EQ(f.textHeight(c.text, c.wrapWidth), f.lineHeight() * c.lines.size()) << c.text;
    }
}

TEST(FontStore, OpensEachFaceAndSizeOnceAndReportsAMissingFaceOnce) {
    std::vector<std::string> log;
    engine::FontStore store(rendertest::fontsDir(), [&](const std::string& l) { log.push_back(l); });
    const Font* a = store.get("Lato-Bold", 32);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Lato-Bold");
    EXPECT_EQ(store.get("Lato-Bold", 32), a);
    EXPECT_NE(store.get("Lato-Bold", 48), a);
    EXPECT_EQ(store.get("NoSuchFace", 32), nullptr);
    EXPECT_EQ(store.get("NoSuchFace", 48), nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("NoSuchFace"), std::string::npos);
}

}  // namespace
