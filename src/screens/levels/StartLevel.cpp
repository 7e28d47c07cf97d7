#include "screens/levels/StartLevel.h"

#include "base/Game.h"
#include "screens/gameplay/GameController.h"
#include "screens/levels/LevelPanel.h"

namespace levels {

void StartLevel(base::Game& game, LevelPanel&) { game.world.create<gameplay::GameController>(0, 0); }

}  // namespace levels
