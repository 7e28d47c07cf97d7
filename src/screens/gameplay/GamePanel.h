#pragma once
// The panel on which one level is played.
#include <vector>

#include "base/GameObject.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace gameplay {

class AnswerButton;

class GamePanel : public base::GameObject {
public:
    PELOMIRA_CLASS(GamePanel)

    void removeWrongAnswer() {}
    void destroyAnswerButtons() {}

    double TopLeft_TargetPosX = 0, TopLeft_TargetPosY = 0;
    double BottomRight_TargetPosX = 0, BottomRight_TargetPosY = 0;
    double QuestionAreaHeight = 235;
    engine::Color InitialColor;
    double elementsOnPanel_currentAlpha = 0;
    double AnswerMaxWidth_px = 500;
    double AnswerTextScaleOnTablets = 0.8;
    double LevelCompleted_CorrectAnswerTextPosY = 0;
    std::vector<engine::Ref<AnswerButton>> answerButtons;
};

}  // namespace gameplay
