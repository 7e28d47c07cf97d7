#include "ui/VectorButton.h"

#include <nlohmann/json.hpp>

#include "engine/Sprite.h"

namespace ui {

void VectorButton::create() {
    Button::create();
    releasedImage = sprite;
    pressedImage = nullptr;
    showsPressedImage_ = false;
}

void VectorButton::setPressedState(bool pressed) {
    // Objects get their image after the creation step here, so the first change of state
    // (a press, or a leave without one) takes the image shown until then as the released image.
    if (!showsPressedImage_ && !releasedImage) releasedImage = sprite;
    showsPressedImage_ = pressed;
    sprite = pressed ? pressedImage : releasedImage;
}

std::optional<engine::Rect> VectorButton::hitArea() const {
    if (hitRect || sprite || !releasedImage) return Button::hitArea();
    return engine::SpriteBox(*releasedImage, x, y, xscale, yscale);
}

void VectorButton::dumpFields(nlohmann::json& out) const {
    out["pressed"] = showsPressedImage_ ? 1 : 0;
    out["releasedImage"] = releasedImage ? releasedImage->name : "";
    out["pressedImage"] = pressedImage ? pressedImage->name : "";
}

}  // namespace ui
