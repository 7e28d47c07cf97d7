#include "ui/ButtonSingleImage.h"

#include <nlohmann/json.hpp>

#include "engine/Canvas.h"

namespace ui {

void ButtonSingleImage::create() {
    Button::create();
    PressedColor = engine::Color::black();
    PressedColorAlpha = 0.4;
    isPressed = false;
}

void ButtonSingleImage::draw(engine::Canvas& canvas) { drawButtonImage(canvas); }

void ButtonSingleImage::drawButtonImage(engine::Canvas& canvas, double alphaFactor) const {
    if (!sprite) return;
    if (isPressed == 1) {
        canvas.drawSprite(sprite, 0, x, y,
                          {xscale, yscale, angle, PressedColor, alpha * PressedColorAlpha * alphaFactor});
    } else {
        canvas.drawSprite(sprite, static_cast<int>(imageIndex), x, y, {xscale, yscale, angle, tint, alpha * alphaFactor});
    }
}

void ButtonSingleImage::dumpFields(nlohmann::json& out) const {
    out["isPressed"] = isPressed;
    out["PressedColor"] = {PressedColor.r, PressedColor.g, PressedColor.b};
    out["PressedColorAlpha"] = PressedColorAlpha;
}

}  // namespace ui
