#pragma once
// A button that shows one image released and another pressed.
#include "ui/Button.h"

namespace ui {

class VectorButton : public Button {
public:
    PELOMIRA_CLASS(VectorButton)

    void create() override;
    void dumpFields(nlohmann::json& out) const override;
    // While pressed without a pressed image nothing is drawn, but the button keeps the
    // released image's area so that the release still reaches it.
    std::optional<engine::Rect> hitArea() const override;

    // The image at creation; the first press or leave takes the shown image when it came later.
    const engine::Sprite* releasedImage = nullptr;
    const engine::Sprite* pressedImage = nullptr;  // none until the owner sets it

protected:
    bool pressedState() const override { return showsPressedImage_; }
    void setPressedState(bool pressed) override;

private:
    bool showsPressedImage_ = false;
};

}  // namespace ui
