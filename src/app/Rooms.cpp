#include "app/Rooms.h"

#include "screens/menu/MainMenuController.h"
#include "base/Game.h"
#include "screens/boot/LoadingController.h"

namespace app {

void RegisterRooms(base::Game& game) {
    game.world.addRoom(base::LoadingRoom, [](engine::World& w) { w.create<boot::LoadingController>(0, 0); });
    game.world.addRoom(base::MainMenuRoom, [](engine::World& w) { w.create<menu::MainMenuController>(0, 0); });
}

}  // namespace app
