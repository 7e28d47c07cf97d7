#include "screens/toppanel/SteeringGate.h"

#include "engine/Geometry.h"
#include "base/Game.h"
#include "screens/toppanel/TopPanel.h"

namespace toppanel {

bool TopPanelIsSteeringEnabled(base::Game& game) {
    const TopPanel* panel = FindTopPanel(game);
    if (!panel) return true;
    const bool restsFolded = engine::nearlyEqual(panel->currentHeight, panel->TargetHeight);
    return (restsFolded || panel->playFoldAnimation) && game.world.pointer().y > panel->TargetHeight;
}

}  // namespace toppanel
