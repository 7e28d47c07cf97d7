#include "shell/Rooms.h"

#include "menu/MainMenuController.h"
#include "shell/Game.h"
#include "shell/LoadingController.h"

namespace shell {

void RegisterRooms(Game& game) {
    game.world.addRoom(LoadingRoom, [](engine::World& w) { w.create<LoadingController>(0, 0); });
    game.world.addRoom(MainMenuRoom, [](engine::World& w) { w.create<menu::MainMenuController>(0, 0); });
}

}  // namespace shell
