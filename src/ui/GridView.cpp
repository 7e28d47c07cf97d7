#include "ui/GridView.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Canvas.h"
#include "engine/FontStore.h"
#include "engine/Sprite.h"
#include "platform/Clock.h"
#include "ui/Clickable.h"

namespace ui {

namespace {
constexpr double MinZoom = 0.1;

std::string numberText(double v) {
    // Diagnostics: whole units are enough.
    return std::to_string(static_cast<long long>(std::lround(v)));
}
}  // namespace

void GridView::create() {
    UiDefaults::create();
    drawBackColor(false);
    alignTo(1);
}

void GridView::destroy() {
    for (auto& r : items)
        if (engine::Instance* item = world().get(r)) item->destroyInstance();
    items.clear();
    UiDefaults::destroy();
}

double GridView::gridWidth() const {
    if (hitRect) return hitRect->w;
    return sprite ? sprite->width * std::fabs(xscale) : 0;
}

double GridView::gridHeight() const {
    if (hitRect) return hitRect->h;
    return sprite ? sprite->height * std::fabs(yscale) : 0;
}

int64_t GridView::nowMicros() const { return game().services.clock->monotonicMicros(); }

void GridView::layoutItems() {
    itemsNumber = static_cast<int>(items.size());
    rowsNumber = columnsNumber > 0 ? (itemsNumber + columnsNumber - 1) / columnsNumber : 0;
    bottomline = gridHeight() - rowsNumber * (rowHeight + rowsMargin) + rowsMargin;
    noscroll = bottomline >= 0 ? 1 : 0;
    const double columnsArea = columnsNumber * columnWidth + (columnsNumber - 1) * columnsMargin;
    columnsPositions.clear();
    for (int c = 0; c < columnsNumber; ++c)
        columnsPositions.push_back((gridWidth() - columnsArea) / 2 + c * (columnWidth + columnsMargin) + columnWidth / 2);
    topMargin = -redundantVisibleRowsNumber * rowHeight;
    bottomMargin = gridHeight() - rowHeight + redundantVisibleRowsNumber * rowHeight;
}

void GridView::onPressed(const engine::Pointer& p) {
    if (!uiMouseHandle()) return;
    UiDefaults::onPressed(p);
    if (mouse_move) return;
    mouse_origy = mouse_pressedy = p.y;
    mouse_pressedx = p.x;
    mouse_move = true;
    mouse_click = false;
    flicked = 0;
    mouse_time = nowMicros();
}

void GridView::onHeld(const engine::Pointer& p) {
    UiDefaults::onHeld(p);
    if (!uiMouseHandle() || !mouse_move || noscroll) return;
    drawy += p.y - mouse_pressedy;
    mouse_pressedy = p.y;
    mouse_pressedx = p.x;
}

void GridView::onReleased(const engine::Pointer& p) {
    UiDefaults::onReleased(p);
    if (uiMouseHandle()) handleRelease(p);
}

void GridView::onPointerLeft(const engine::Pointer& p) {
    UiDefaults::onPointerLeft(p);
    if (uiMouseHandle()) handleRelease(p);
}

void GridView::handleRelease(const engine::Pointer& p) {
    if (!mouse_move) return;
    mouse_move = false;
    rubberbanding = false;
    if (std::fabs(p.y - mouse_origy) < ClickDistance) {
        mouse_click = true;
        clickItemAt(p);
        return;
    }
    if (noscroll) return;
    const double dragMillis = static_cast<double>(nowMicros() - mouse_time) / 1000.0;
    if (dragMillis < acceleratedFlickMinimalTime) flicked = acceleratedFlickMinimalTime - dragMillis;
    if (p.y - mouse_origy < 0) flicked = -flicked;
}

void GridView::clickItemAt(const engine::Pointer& p) {
    for (auto& r : items) {
        engine::Instance* item = world().get(r);
        // Items the last pass hid keep a stale y; they must not take a click meant for
        // what is shown there.
        if (!item || !item->visible || !item->active) continue;
        auto area = item->hitArea();
        if (!area || !area->contains(p.x, p.y)) continue;
        if (auto* clickable = dynamic_cast<Clickable*>(item)) clickable->onClick();
        return;
    }
}

void GridView::update(double dt) {
    UiDefaults::update(dt);
    if (noscroll) return;
    if (!engine::nearlyEqual(flicked, 0) && !rubberbanding) {
        flicked *= scrollDecceleration;
        drawy += flicked * scrollSpeed * dt;
    }
    if (drawy > 0 && !mouse_move) {
        rubberbanding = true;
        drawy -= drawy * rubberBandingDecceleration * dt;
        if (drawy <= 0 || engine::nearlyEqual(drawy, 0)) {
            drawy = 0;
            rubberbanding = false;
            flicked = 0;
        }
    } else if (drawy < bottomline && !mouse_move) {
        rubberbanding = true;
        drawy += std::fabs(drawy - bottomline) * rubberBandingDecceleration * dt;
        if (drawy >= bottomline || engine::nearlyEqual(drawy, bottomline)) {
            drawy = bottomline;
            rubberbanding = false;
            flicked = 0;
        }
    }
}

void GridView::draw(engine::Canvas& canvas) {
    runDrawAnimations();
    if (uiDrawSelf() && sprite)
        canvas.drawSprite(sprite, static_cast<int>(imageIndex), x, y, {xscale, yscale, angle, tint, alpha * uiAlpha()});
    if (engine::nearlyEqual(uiZoomFactor(), MinZoom)) return;
    if (uiDrawBackColor()) canvas.fillRect({x, y, gridWidth(), gridHeight()}, uiBackColor(), uiAlpha());
    placeItems(canvas);
}

void GridView::placeItems(engine::Canvas& canvas) {
    const engine::Font* font = showDebugInfos && game().services.fonts
                                   ? game().services.fonts->get("Lato-Regular", 18)
                                   : nullptr;
    const engine::TextStyle debugStyle{engine::HAlign::Center, engine::VAlign::Top, uiTextColor(), uiAlpha()};
    if (showDebugInfos) canvas.drawText(font, numberText(bottomline) + " " + numberText(drawy), 80, 10, debugStyle);

    double rowTop = drawy + (uiDrawHeader ? rowHeight : 0);
    const int columns = columnsNumber > 0 ? columnsNumber : 1;
    for (size_t i = 0; i < items.size(); ++i) {
        engine::Instance* item = world().get(items[i]);
        if (rowTop > bottomMargin) {
            for (size_t k = i; k < items.size(); ++k)
                if (engine::Instance* rest = world().get(items[k])) rest->visible = false;
            return;
        }
        if (item) {
            if (rowTop >= topMargin || updateNotVisibleRows) {
                item->visible = true;
                item->y = y + rowTop;
                if (showDebugInfos) {
                    const size_t column = i % columns;
                    const double tx = uiAlign() == 1 && column < columnsPositions.size() ? x + columnsPositions[column] : 0;
                    canvas.drawText(font, numberText(rowTop), tx, y + rowTop + 2, debugStyle);
                }
                if (uiDrawLines && static_cast<int>(i) != itemindex) {
                    const double lineY = y + rowTop + rowHeight;
                    canvas.drawLine(x, lineY, x + gridWidth(), lineY, 1, uiBorderBackColor(), uiAlpha());
                }
            } else {
                item->visible = false;
            }
        }
        if ((i + 1) % columns == 0) rowTop += rowHeight + rowsMargin;
    }
}

void GridView::dumpFields(nlohmann::json& out) const {
    UiDefaults::dumpFields(out);
    out["itemsNumber"] = itemsNumber;
    out["columnsNumber"] = columnsNumber;
    out["rowsNumber"] = rowsNumber;
    out["drawy"] = drawy;
    out["bottomline"] = bottomline;
    out["noscroll"] = noscroll;
    out["flicked"] = flicked;
    out["rubberbanding"] = rubberbanding;
    out["mouse_move"] = mouse_move;
    out["mouse_click"] = mouse_click;
}

}  // namespace ui
