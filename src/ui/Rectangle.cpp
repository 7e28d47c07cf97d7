#include "ui/Rectangle.h"

#include <nlohmann/json.hpp>

#include "engine/Canvas.h"

namespace ui {

void Rectangle::draw(engine::Canvas& canvas) {
    // The canvas keeps no drawing colour, so nothing needs restoring afterwards.
    canvas.fillRect(engine::Rect{x, y, width, height}, color, alpha);
}

void Rectangle::dumpFields(nlohmann::json& out) const {
    out["width"] = width;
    out["height"] = height;
    out["color"] = {color.r, color.g, color.b};
}

}  // namespace ui
