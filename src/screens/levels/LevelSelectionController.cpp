#include "screens/levels/LevelSelectionController.h"

namespace levels {

void LevelSelectionController::selectNextUnsolvedLevel() {
    base::Game& g = game();
    LevelPanel* current = world().get(g.clickedLevelPanel);
    int n = current ? current->levelNumber : 0;
    int count = static_cast<int>(levelPanels.size());
    for (int k = 1; k < count + 1; ++k) {
        int i = (n - 1 + k) % count;
        LevelPanel* p = world().get(levelPanels[i]);
        if (p && p != current && p->levelState != 2) {
            if (current) current->depth = g.config.LevelPanelBaseDepth;
            g.clickedLevelPanel = p->ref<LevelPanel>();
            g.currentLevelId = p->levelTransferObj ? p->levelTransferObj->levelId : -1;
            g.currentLevelNumber = p->levelNumber;
            p->depth = g.config.LevelPanelClickedDepth;
            p->alpha = 0;
            return;
        }
    }
    g.clickedLevelPanel.reset();
}

void LevelSelectionController::clearSelectedLevel() {
    base::Game& g = game();
    g.currentLevelId = -1;
    g.currentLevelNumber = -1;
    if (LevelPanel* p = world().get(g.clickedLevelPanel)) p->depth = g.config.LevelPanelBaseDepth;
    g.clickedLevelPanel.reset();
}

}  // namespace levels
