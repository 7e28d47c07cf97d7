#pragma once
// Base of the toolkit's scrolling and text widgets: the shared focus and the per-frame draw
// animations (fade, move, zoom, following an anchor). The draw animations step once per
// drawn frame, not per second.
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "base/GameObject.h"

namespace ui {

class UiDefaults : public base::GameObject {
public:
    PELOMIRA_CLASS(UiDefaults)

    void create() override;
    // The focus rule: a press on a widget focuses it for every widget; a press on the
    // screen away from every widget clears the focus of all.
    void onPressed(const engine::Pointer& p) override;
    void onGlobalPressed(const engine::Pointer& p) override;
    // Runs the draw animations, then draws the image when `uiDrawSelf` is set.
    void draw(engine::Canvas& canvas) override;
    void dumpFields(nlohmann::json& out) const override;

    // The ten draw steps but the last: subclasses that draw themselves call this first.
    void runDrawAnimations();

    bool uiMouseHandle = true;
    int uiAlign = 1;
    bool uiDrawBackColor = true;
    engine::Color uiBackColor = engine::Color::white();
    engine::Color uiTextColor = engine::Color::white();
    engine::Color uiBorderBackColor{128, 128, 128};
    engine::InstanceId uiFocusID = engine::None;
    bool uiRefresh = false;
    double uiAlpha = 1;
    bool uiFadeIn = false, uiFadeOut = false;
    double uiFadeSpeed = 0.8;
    double uiMoveX = 0, uiMoveY = 0;
    bool uiAniMove = false;
    double uiAniX = 0, uiAniY = 0;
    double uiAniSpeed = 0.85;
    bool uiZoomIn = false, uiZoomOut = false;
    double uiZoomSpeed = 0.5;
    double uiZoomFactor = 1;
    double uiOrigXscale = 1, uiOrigYscale = 1;
    engine::Ref<UiDefaults> uiAnchor;
    bool uiDrawSelf = false;
    // Position at creation, which an anchored widget's offset is measured from.
    double uiStartX = 0, uiStartY = 0;

private:
    void stepFade();
    static void stepMove(double& pos, double target, double& remaining, double speed);
    void stepZoom();
    void followAnchor();
};

}  // namespace ui
