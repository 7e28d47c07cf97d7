#include "engine/Instance.h"

#include "engine/Canvas.h"
#include "engine/Sprite.h"
#include "engine/World.h"

namespace engine {

Instance::~Instance() = default;

void Instance::draw(Canvas& canvas) {
    if (!sprite) return;
    canvas.drawSprite(sprite, static_cast<int>(imageIndex), x, y, SpriteStyle{xscale, yscale, angle, tint, alpha});
}

std::optional<Rect> Instance::hitArea() const {
    if (hitRect) return Rect{x + hitRect->x, y + hitRect->y, hitRect->w, hitRect->h};
    if (!sprite) return std::nullopt;
    const Rect& b = sprite->bbox;
    double l = x + (b.x - sprite->originX) * xscale;
    double r = x + (b.right() - sprite->originX) * xscale;
    double t = y + (b.y - sprite->originY) * yscale;
    double btm = y + (b.bottom() - sprite->originY) * yscale;
    if (l > r) std::swap(l, r);
    if (t > btm) std::swap(t, btm);
    return Rect::fromEdges(l, t, r, btm);
}

void Instance::destroyInstance() {
    if (world_) world_->destroy(this);
}

}  // namespace engine
