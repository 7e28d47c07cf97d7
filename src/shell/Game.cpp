#include "shell/Game.h"

namespace shell {

Game::Game(Services s, PlatformKind p) : services(std::move(s)), platform(p) {
    config.platform = p;
    world.context = this;
}

}  // namespace shell
