#pragma once
// The lost-life animation over a wrongly chosen answer.
#include "base/GameObject.h"

namespace gameplay {

class LooseLifeAnimation : public base::GameObject {
public:
    PELOMIRA_CLASS(LooseLifeAnimation)
};

}  // namespace gameplay
