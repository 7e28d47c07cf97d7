#include "shell/LoadingRoomLogo.h"

#include <nlohmann/json.hpp>

#include "engine/SpriteStore.h"
#include "shell/Depths.h"

namespace shell {

void LoadingRoomLogo::create() {
    depth = Depth::LoadingRoomLogo;
    if (game().services.sprites) sprite = game().services.sprites->get("logo");
    if (game().config.IsTablet) xscale = yscale = TabletScale;
}

void LoadingRoomLogo::dumpFields(nlohmann::json& out) const {
    out["sprite"] = sprite ? sprite->name : "";
    out["xscale"] = xscale;
    out["yscale"] = yscale;
}

}  // namespace shell
