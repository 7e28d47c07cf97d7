#include "screens/boot/LoadingRoomLogo.h"

#include <nlohmann/json.hpp>

#include "engine/SpriteStore.h"
#include "base/Depths.h"

namespace boot {

void LoadingRoomLogo::create() {
    GameObject::create();
    depth = base::Depth::LoadingRoomLogo;
    sprite = game().services.sprites->get("logo");
    if (game().config.IsTablet) xscale = yscale = TabletScale;
}

void LoadingRoomLogo::dumpFields(nlohmann::json& out) const {
    out["sprite"] = sprite ? sprite->name : "";
    out["xscale"] = xscale;
    out["yscale"] = yscale;
}

}  // namespace boot
