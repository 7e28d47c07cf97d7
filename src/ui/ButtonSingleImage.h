#pragma once
// A button with one image: the pressed look is frame 0 tinted by `PressedColor` at the
// object's alpha times `PressedColorAlpha`, drawn in place of the plain image.
#include "engine/Geometry.h"
#include "ui/Button.h"

namespace ui {

class ButtonSingleImage : public Button {
public:
    PELOMIRA_CLASS(ButtonSingleImage)

    void create() override;
    void draw(engine::Canvas& canvas) override;
    void dumpFields(nlohmann::json& out) const override;

    engine::Color PressedColor = engine::Color::black();
    double PressedColorAlpha = 0.4;
    bool isPressed = false;

protected:
    bool pressedState() const override { return isPressed == 1; }
    void setPressedState(bool pressed) override { isPressed = pressed ? 1 : 0; }
    // The base look, for subclasses that add their own drawing on top.
    void drawButtonImage(engine::Canvas& canvas, double alphaFactor = 1) const;
};

}  // namespace ui
