#include "screens/gameplay/AnswerButton.h"

#include "screens/gameplay/GameController.h"

namespace gameplay {

void AnswerButton::onClick() {
    isActive = 0;
    if (GameController* c = world().first<GameController>()) {
        c->clickedButton = ref<AnswerButton>();
        c->onAnswerChosen();
    }
}

}  // namespace gameplay
