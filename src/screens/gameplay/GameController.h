#pragma once
// One visit to the levels of a world.
#include <optional>

#include "base/GameObject.h"
#include "data/Catalogue.h"
#include "data/GameProgress.h"
#include "engine/Ref.h"

namespace gameplay {

class GamePanel;
class AnswerButton;

class GameController : public base::GameObject {
public:
    PELOMIRA_CLASS(GameController)

    void onAnswerChosen() {}
    void goToNextLevel() {}

    int MinAnswerButtonsNumberToRemoveWrongAnswer = 3;
    engine::Ref<GamePanel> gamePanel;
    std::optional<data::LevelTransfer> currentLevelTransfer;
    engine::Ref<AnswerButton> clickedButton;
};

}  // namespace gameplay
