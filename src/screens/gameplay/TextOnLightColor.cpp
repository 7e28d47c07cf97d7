#include "screens/gameplay/TextOnLightColor.h"

#include <cmath>
#include <cstdint>

namespace gameplay {

namespace {

// Above this relative luminance white text reads poorly.
constexpr double LightColorLuminance = 0.38;
constexpr double EdgeColorShare = 0.5;
constexpr double EdgeWidth = 2.5;

// Relative luminance, 0 (black) to 1 (white), of an sRGB colour.
double Luminance(engine::Color c) {
    auto lin = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

}  // namespace

bool IsLightColor(engine::Color background) { return Luminance(background) > LightColorLuminance; }

void DrawDarkEdge(engine::Canvas& canvas, const engine::Font* font, std::string_view text, double x, double y,
                  const engine::TextStyle& style, engine::Color background) {
    auto dark = [](uint8_t v) { return static_cast<uint8_t>(std::lround(v * EdgeColorShare)); };
    engine::TextStyle edge = style;
    edge.color = {dark(background.r), dark(background.g), dark(background.b)};
    const double d = EdgeWidth * style.scale, diagonal = d * 0.7071;
    const double offsets[8][2] = {{d, 0}, {-d, 0}, {0, d}, {0, -d},
                                  {diagonal, diagonal}, {-diagonal, diagonal}, {diagonal, -diagonal}, {-diagonal, -diagonal}};
    for (const auto& o : offsets) canvas.drawText(font, text, x + o[0], y + o[1], edge);
}

}  // namespace gameplay
