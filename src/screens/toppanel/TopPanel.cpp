#include "screens/toppanel/TopPanel.h"

namespace toppanel {

bool TopPanelIsSteeringEnabled(base::Game& game) {
    TopPanel* p = game.world.first<TopPanel>();
    if (!p) return true;
    bool folded = p->currentHeight == p->TargetHeight || p->playFoldAnimation == 1;
    return folded && game.world.pointer().y > p->TargetHeight;
}

}  // namespace toppanel
