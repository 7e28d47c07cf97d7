#include "screens/toppanel/SteeringGate.h"

#include "screens/toppanel/TopPanel.h"

namespace toppanel {

bool TopPanelIsSteeringEnabled(base::Game& game) {
    const TopPanel* panel = FindTopPanel(game);
    if (!panel) return true;
    return (panel->isFolded() || panel->playFoldAnimation) && game.world.pointer().y > panel->TargetHeight;
}

}  // namespace toppanel
