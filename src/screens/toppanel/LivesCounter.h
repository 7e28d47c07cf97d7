#pragma once
// The lives counter of the top panel.
#include "base/GameObject.h"

namespace toppanel {

class LivesCounter : public base::GameObject {
public:
    PELOMIRA_CLASS(LivesCounter)
    int livesToSubtract = 0;
    void subtractLives() {}
};

}  // namespace toppanel
