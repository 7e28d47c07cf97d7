#include "ui/UiDefaults.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Canvas.h"

namespace ui {

namespace {
constexpr double MinZoom = 0.1;
}

void UiDefaults::create() {
    GameObject::create();
    uiOrigXscale = xscale;
    uiOrigYscale = yscale;
    uiStartX = x;
    uiStartY = y;
}

void UiDefaults::onPressed(const engine::Pointer& p) {
    GameObject::onPressed(p);
    const engine::InstanceId pressed = id();
    world().each<UiDefaults>([pressed](UiDefaults& w) {
        w.uiFocusID = pressed;
        w.uiRefresh = true;
    });
}

void UiDefaults::onGlobalPressed(const engine::Pointer& p) {
    GameObject::onGlobalPressed(p);
    bool onWidget = false;
    world().each<UiDefaults>([&](UiDefaults& w) {
        if (!w.active) return;
        auto area = w.hitArea();
        if (area && area->contains(p.x, p.y)) onWidget = true;
    });
    if (onWidget) return;
    uiFocusID = engine::None;
    uiRefresh = true;
}

void UiDefaults::draw(engine::Canvas& canvas) {
    runDrawAnimations();
    if (uiDrawSelf && sprite)
        canvas.drawSprite(sprite, static_cast<int>(imageIndex), x, y,
                          {xscale, yscale, angle, tint, alpha * uiAlpha});
}

void UiDefaults::runDrawAnimations() {
    if (uiAniMove) {
        uiAniX = uiMoveX - x;
        uiAniY = uiMoveY - y;
        uiAniMove = false;
    }
    stepFade();
    // The drawing alpha is uiAlpha itself: everything a widget draws multiplies it in.
    stepMove(x, uiMoveX, uiAniX, uiAniSpeed);
    stepMove(y, uiMoveY, uiAniY, uiAniSpeed);
    stepZoom();
    followAnchor();
    if (!engine::nearlyEqual(uiZoomFactor, 1)) {
        xscale = uiOrigXscale * uiZoomFactor;
        yscale = uiOrigYscale * uiZoomFactor;
    }
}

void UiDefaults::stepFade() {
    if (uiFadeIn && uiAlpha <= 1) {
        uiAlpha += 0.1 * uiFadeSpeed;
        if (uiAlpha > 0.98) {
            uiAlpha = 1;
            uiFadeIn = false;
        }
    }
    if (uiFadeOut && !uiFadeIn && uiAlpha >= 0) {
        uiAlpha -= 0.1 * uiFadeSpeed;
        if (uiAlpha < 0.02) {
            uiAlpha = 0;
            uiFadeOut = false;
        }
    }
}

void UiDefaults::stepMove(double& pos, double target, double& remaining, double speed) {
    if (engine::nearlyEqual(remaining, 0)) return;
    pos = std::floor(target - remaining);
    remaining *= speed;
    if (std::fabs(remaining) < 1 || engine::nearlyEqual(pos, target)) {
        remaining = 0;
        pos = target;
    }
}

void UiDefaults::stepZoom() {
    if (uiZoomOut && !engine::nearlyEqual(uiZoomFactor, MinZoom)) {
        uiZoomFactor *= uiZoomSpeed;
        if (uiZoomFactor <= MinZoom + engine::Epsilon) {
            uiZoomFactor = MinZoom;
            uiZoomOut = false;
        }
    }
    if (uiZoomIn && uiZoomFactor <= 1) {
        uiZoomFactor *= 1 / uiZoomSpeed;
        if (uiZoomFactor >= 1 - engine::Epsilon) {
            uiZoomFactor = 1;
            uiZoomIn = false;
            xscale = uiOrigXscale;
            yscale = uiOrigYscale;
        }
    }
}

void UiDefaults::followAnchor() {
    const UiDefaults* anchor = world().get(uiAnchor);
    if (!anchor) return;
    x = uiStartX + (anchor->x - anchor->uiStartX);
    y = uiStartY + (anchor->y - anchor->uiStartY);
    uiAlpha = anchor->uiAlpha;
    uiZoomFactor = anchor->uiZoomFactor;
}

void UiDefaults::dumpFields(nlohmann::json& out) const {
    out["uiFocusID"] = uiFocusID;
    out["uiRefresh"] = uiRefresh;
    out["uiAlpha"] = uiAlpha;
    out["uiZoomFactor"] = uiZoomFactor;
    out["uiMouseHandle"] = uiMouseHandle;
}

}  // namespace ui
