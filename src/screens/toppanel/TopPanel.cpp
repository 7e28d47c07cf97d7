#include "screens/toppanel/TopPanel.h"

#include <nlohmann/json.hpp>

namespace toppanel {

void TopPanel::create() {
    GameObject::create();
    TargetHeight = game().config.IsTablet ? 100 : 128;
    currentHeight = TargetHeight;
}

void TopPanel::dumpFields(nlohmann::json& out) const {
    out["TargetHeight"] = TargetHeight;
    out["currentHeight"] = currentHeight;
    out["isPanelUnfolded"] = isPanelUnfolded;
    out["playUnfoldAnimation"] = playUnfoldAnimation;
    out["playFoldAnimation"] = playFoldAnimation;
}

bool TopPanelIsSteeringEnabled(base::Game& game) {
    const TopPanel* panel = game.world.first<TopPanel>();
    if (!panel) return true;
    const bool folded = engine::nearlyEqual(panel->currentHeight, panel->TargetHeight) || panel->playFoldAnimation;
    return folded && game.world.pointer().y > panel->TargetHeight;
}

}  // namespace toppanel
