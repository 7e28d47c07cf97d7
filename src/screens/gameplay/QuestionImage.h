#pragma once
// The photograph band of a photograph question.
#include "base/GameObject.h"

namespace gameplay {

class QuestionImage : public base::GameObject {
public:
    PELOMIRA_CLASS(QuestionImage)
};

}  // namespace gameplay
