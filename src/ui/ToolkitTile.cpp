#include "ui/ToolkitTile.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/Canvas.h"
#include "engine/FontStore.h"
#include "engine/Sprite.h"
#include "ui/ToolkitRoom.h"

namespace ui {

namespace {
constexpr double PopSpeed = 3;  // per second
}

void ToolkitTile::update(double dt) {
    GameObject::update(dt);
    pop = std::max(0.0, pop - PopSpeed * dt);
}

void ToolkitTile::onClick() {
    ++clicks;
    pop = 1;
    ToolkitRoom_SetStatus(game(), "Stuknięto kafelek " + std::to_string(number));
}

void ToolkitTile::draw(engine::Canvas& canvas) {
    if (!sprite) return;
    // A short bounce: grows and settles back as `pop` runs out.
    const double bounce = 1 + 0.12 * std::sin(pop * std::numbers::pi) * pop;
    canvas.pushClip(clip);
    const double centreOffset = sprite->height / 2.0 * (1 - bounce);
    canvas.drawSprite(sprite, 0, x, y + centreOffset, {bounce, bounce, 0, color, alpha});
    if (engine::FontStore* fonts = game().services.fonts.get()) {
        engine::TextStyle style{engine::HAlign::Center, engine::VAlign::Middle, engine::Color::white(), alpha, bounce};
        canvas.drawText(fonts->get("Lato-Black", 40), std::to_string(number), x, y + 43, style);
    }
    canvas.popClip();
}

void ToolkitTile::dumpFields(nlohmann::json& out) const {
    out["number"] = number;
    out["clicks"] = clicks;
}

}  // namespace ui
