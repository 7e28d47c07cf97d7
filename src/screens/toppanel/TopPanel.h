#pragma once
// The folding head-up panel.
#include "base/GameObject.h"

namespace toppanel {

// Whether a press or the back key belongs to the screen below the top panel.
bool TopPanelIsSteeringEnabled(base::Game& game);

}  // namespace toppanel
