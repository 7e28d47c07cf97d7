#pragma once
// One answer on the game panel.
#include <string>

#include "ui/ButtonSingleImage.h"

namespace gameplay {

class AnswerButton : public ui::ButtonSingleImage {
public:
    PELOMIRA_CLASS(AnswerButton)
    void onClick() override;
    void fitText() {}
    void showIncorrect() { isActive = 0; buttonAnimationsCurrentAlpha = IncorrectAnswerAlpha; }
    void disappear() { isActive = 0; destroyInstance(); }

    double IncorrectAnswerAlpha = 0.12;
    std::string answerText;
    int isCorrect = 0;
    int isActive = 1;
    double buttonAnimationsCurrentAlpha = 1;
    double translationY = -1;
};

}  // namespace gameplay
