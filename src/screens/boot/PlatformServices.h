#pragma once
// The services that differ by platform: the advert networks (the simulated phones get the
// test ones, the desktop none), the store of scheduled notifications and the analytics sink
// in the player's folder. The app and the whole-game tests install them the same way.
#include "config/Config.h"

namespace base {
struct Services;
}
namespace platform {
class Log;
}

namespace boot {

// `services.storage` must already name the player's folder.
void InstallPlatformServices(base::Services& services, config::PlatformKind platform, platform::Log& log);

}  // namespace boot
