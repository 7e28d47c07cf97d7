#pragma once
// The question text of a text question.
#include <string>

#include "base/GameObject.h"

namespace gameplay {

class Question : public base::GameObject {
public:
    PELOMIRA_CLASS(Question)
    std::string text;
    double textScale = 0;
    void fitText() {}
};

}  // namespace gameplay
