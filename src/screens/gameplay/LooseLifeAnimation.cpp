#include "screens/gameplay/LooseLifeAnimation.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/Depths.h"
#include "engine/SpriteStore.h"

namespace gameplay {

void LooseLifeAnimation::create() {
    GameObject::create();
    depth = base::Depth::LooseLifeAnimationDepth;
    sprite = game().services.sprites->get("elements_loose_life");
    imageIndex = 0;
    imageSpeed = 0.5;
    xscale = yscale = MinScale;
}

void LooseLifeAnimation::update(double dt) {
    GameObject::update(dt);
    if (!sprite || imageIndex >= sprite->frames - 1) {
        destroyInstance();
        return;
    }
    xscale = yscale = std::min(xscale + ScaleAnimationSpeed * dt, MaxScale);
}

void LooseLifeAnimation::dumpFields(nlohmann::json& out) const {
    out["scale"] = xscale;
    out["image_index"] = imageIndex;
}

}  // namespace gameplay
