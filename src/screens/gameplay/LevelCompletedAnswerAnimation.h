#pragma once
// The solved answer's glow and label.
#include "base/GameObject.h"
#include "engine/Geometry.h"

namespace gameplay {

class LevelCompletedAnswerAnimation : public base::GameObject {
public:
    PELOMIRA_CLASS(LevelCompletedAnswerAnimation)
    engine::Color TextColor;
    int drawGlow = 1;
    void showGlow() {}
    void placeFinal() {}
};

}  // namespace gameplay
