#include "screens/gameplay/Question.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/Depths.h"
#include "data/Catalogue.h"
#include "engine/Canvas.h"
#include "engine/FontStore.h"
#include "screens/gameplay/GamePanel.h"
#include "screens/gameplay/QuestionContext.h"

namespace gameplay {

namespace {

// Relative luminance, 0 (black) to 1 (white), of an sRGB colour.
double Luminance(engine::Color c) {
    auto lin = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

engine::Color Darkened(engine::Color c, double share) {
    auto f = [share](uint8_t v) { return static_cast<uint8_t>(std::lround(v * share)); };
    return {f(c.r), f(c.g), f(c.b)};
}

}  // namespace

void Question::create() {
    GameObject::create();
    depth = base::Depth::QuestionDepth;
    BaseTextScale = game().config.IsTablet ? 0.9 : 1;
    if (const data::LevelTransfer* level = QuestionContext_Level(world())) text = level->questionText;
    if (const GamePanel* panel = QuestionContext_Panel(world())) {
        const double panelWidth = panel->BottomRight_TargetPosX - panel->TopLeft_TargetPosX;
        textPosX = panel->TopLeft_TargetPosX + (panelWidth - Width) / 2;
        drawDarkEdge = Luminance(panel->InitialColor) > LightPanelLuminance;
        edgeColor_ = Darkened(panel->InitialColor, EdgeColorShare);
    } else {
        textPosX = x - Width / 2;
    }
    fitText();
}

const engine::Font* Question::font() const { return game().services.fonts->get(FontFace, FontSize); }

void Question::fitText() {
    const engine::Font* f = font();
    const double height = f ? f->textHeight(text, Width, DistanceBetweenLines) : 0;
    // An empty text has no height; its scale is never used, but must be a number.
    textScale = height > 0 ? std::min(BaseTextScale * MaxTextAreaHeight / height, BaseTextScale) : BaseTextScale;
}

void Question::draw(engine::Canvas& canvas) {
    if (text.empty()) return;
    engine::TextStyle style;
    style.halign = engine::HAlign::Left;
    style.valign = engine::VAlign::Middle;
    style.color = TextColor;
    style.alpha = alpha;
    style.lineDistance = DistanceBetweenLines;
    if (textScale < BaseTextScale) {
        style.scale = textScale;
        style.wrapWidth = Width / textScale;
    } else {
        style.wrapWidth = Width;
    }
    // A soft navy shadow keeps white text readable on the light panel colours.
    engine::TextStyle shadow = style;
    shadow.color = ShadowColor;
    shadow.alpha = alpha * ShadowAlpha;
    canvas.drawText(font(), text, textPosX, y + TextYTranslation + ShadowOffsetY, shadow);
    if (drawDarkEdge) {
        engine::TextStyle edge = style;
        edge.color = edgeColor_;
        const double d = EdgeWidth, diagonal = EdgeWidth * 0.7071;
        const double offsets[8][2] = {{d, 0}, {-d, 0}, {0, d}, {0, -d},
                                      {diagonal, diagonal}, {-diagonal, diagonal}, {diagonal, -diagonal}, {-diagonal, -diagonal}};
        for (const auto& o : offsets) canvas.drawText(font(), text, textPosX + o[0], y + TextYTranslation + o[1], edge);
    }
    canvas.drawText(font(), text, textPosX, y + TextYTranslation, style);
}

void Question::dumpFields(nlohmann::json& out) const {
    out["text"] = text;
    out["textScale"] = textScale;
    out["BaseTextScale"] = BaseTextScale;
    out["textPosX"] = textPosX;
    out["drawDarkEdge"] = drawDarkEdge;
}

}  // namespace gameplay
