#include "ui/Button.h"

#include <nlohmann/json.hpp>

namespace ui {

void Button::create() {
    GameObject::create();
    imageSpeed = 0;  // the frame is the state, never an animation
    imageIndex = 0;
}

void Button::onPressed(const engine::Pointer& p) {
    GameObject::onPressed(p);
    setPressedState(true);
}

void Button::onPointerLeft(const engine::Pointer& p) {
    GameObject::onPointerLeft(p);
    setPressedState(false);
}

void Button::onReleased(const engine::Pointer& p) {
    GameObject::onReleased(p);
    if (!pressedState()) return;
    setPressedState(false);
    onClick();
}

bool Button::pressedState() const { return static_cast<int>(imageIndex) == 1; }

void Button::setPressedState(bool pressed) { imageIndex = pressed ? 1 : 0; }

void Button::dumpFields(nlohmann::json& out) const {
    out["pressed"] = pressedState() ? 1 : 0;
    out["image_index"] = static_cast<int>(imageIndex);
}

}  // namespace ui
