#pragma once
// The row of stars earned.
#include "base/GameObject.h"

namespace gameplay {

class LevelCompletedStarsCounter : public base::GameObject {
public:
    PELOMIRA_CLASS(LevelCompletedStarsCounter)
    int starsNumberToAnimate = 0;
    void startAddAnimation() {}
    void fillImmediately() {}
};

}  // namespace gameplay
