#pragma once
// The category image of a text question.
#include "base/GameObject.h"

namespace gameplay {

class QuestionBck : public base::GameObject {
public:
    PELOMIRA_CLASS(QuestionBck)
    double rightCornerPosX = -1, rightCornerPosY = -1;
    void applyCategory() {}
};

}  // namespace gameplay
