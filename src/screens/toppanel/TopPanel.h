#pragma once
// The folding head-up panel.
#include "base/GameObject.h"

namespace toppanel {

class TopPanel : public base::GameObject {
public:
    PELOMIRA_CLASS(TopPanel)
    double TargetHeight = 128;
    double currentHeight = 128;
    int playFoldAnimation = 0;
    int initiallySelectedBookmark = -1;
    void unfold() {}
};

// Whether a press or the back key belongs to the screen below the top panel.
bool TopPanelIsSteeringEnabled(base::Game& game);

}  // namespace toppanel
