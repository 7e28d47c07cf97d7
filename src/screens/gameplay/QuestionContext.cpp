#include "screens/gameplay/QuestionContext.h"

#include "data/Catalogue.h"
#include "engine/World.h"
#include "screens/gameplay/GameController.h"
#include "screens/gameplay/GamePanel.h"

namespace gameplay {

GameController* QuestionContext_Controller(engine::World& world) { return world.first<GameController>(); }

GamePanel* QuestionContext_Panel(engine::World& world) {
    GameController* controller = QuestionContext_Controller(world);
    if (!controller) return world.first<GamePanel>();
    if (GamePanel* panel = world.get(controller->gamePanel())) return panel;
    return world.first<GamePanel>();
}

const data::LevelTransfer* QuestionContext_Level(engine::World& world) {
    GameController* controller = QuestionContext_Controller(world);
    if (!controller || !controller->currentLevelTransfer()) return nullptr;
    return &*controller->currentLevelTransfer();
}

bool QuestionContext_Closing(engine::World& world) {
    const GameController* controller = QuestionContext_Controller(world);
    return controller && controller->closing();
}

}  // namespace gameplay
