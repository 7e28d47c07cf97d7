#include <gtest/gtest.h>

#include "engine/Font.h"
#include "engine/RecordingCanvas.h"
#include "engine/Sprite.h"
#include "render/TestAssets.h"

namespace {

TEST(RecordingCanvas, RecordsCallsWithTheirClipTargetAndBlend) {
    engine::RecordingCanvas c;
    engine::Sprite star{"star", "star.png", 2, 10, 10, 0, 0, engine::Rect{0, 0, 10, 10}};
    engine::Font font("Lato-Bold", rendertest::fontFile("Lato-Bold"), 30);

    c.pushClip(engine::Rect{0, 0, 100, 100});
    c.pushClip(engine::Rect{50, 50, 100, 100});
    c.drawSprite(&star, 1, 60, 70, {2, 2});
    c.popClip();
    const engine::SurfaceId s = c.createSurface(40, 20);
    c.setTarget(s);
    c.setBlend(engine::BlendMode::MultiplyByMaskAlpha);
    c.drawSpriteStretched(&star, 0, engine::Rect{0, 0, 40, 20});
    c.setBlend(engine::BlendMode::Normal);
    c.drawText(&font, "Świetnie!", 20, 10, {engine::HAlign::Center});
    c.resetTarget();
    c.drawSurface(s, 5, 5, 0.5);
    c.drawSprite(nullptr, 0, 0, 0);

    auto stars = c.spritesNamed("star");
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_EQ(stars[0]->clip, (engine::Rect{50, 50, 50, 50}));
    EXPECT_EQ(stars[0]->frame, 1);
    EXPECT_EQ(stars[0]->style.xscale, 2);
    EXPECT_EQ(stars[1]->target, s);
    EXPECT_FALSE(stars[1]->clip.has_value());  // a surface starts without the screen's clips
    EXPECT_EQ(stars[1]->blend, engine::BlendMode::MultiplyByMaskAlpha);

    const engine::DrawCall* text = c.findText("Świet");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->font, "Lato-Bold");
    EXPECT_EQ(text->fontSize, 30);
    EXPECT_EQ(text->blend, engine::BlendMode::Normal);
    EXPECT_EQ(c.texts().size(), 1u);
    EXPECT_EQ(c.ofKind(engine::DrawCall::DrawSurface).front()->clip, (engine::Rect{0, 0, 100, 100}));

    EXPECT_EQ(c.surfaceSize(s), (std::pair<int, int>{40, 20}));
    c.loseSurfaces();
    EXPECT_FALSE(c.surfaceExists(s));
}

}  // namespace
