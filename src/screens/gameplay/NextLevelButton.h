#pragma once
// The next-level button of a solved level.
#include "base/GameObject.h"

namespace gameplay {

class NextLevelButton : public base::GameObject {
public:
    PELOMIRA_CLASS(NextLevelButton)
    int isActive = 1;
};

}  // namespace gameplay
