#pragma once
// A started test game for the panel's elements, on a phone or a tablet.
#include <memory>

#include "screens/boot/InitGlobals.h"
#include "support/TestGame.h"

namespace elementstest {

struct Device {
    const char* name;
    config::PlatformKind platform;
    int width, height;
};
// The desktop rules are a 480 x 854 phone; a tablet needs a mobile platform.
inline constexpr Device Phone{"phone", config::PlatformKind::Desktop, 480, 854};
inline constexpr Device Tablet{"tablet", config::PlatformKind::Android, 768, 1024};

inline std::unique_ptr<testsupport::TestGame> StartGame(const Device& d = Phone) {
    testsupport::TestGameOptions o;
    o.platform = d.platform;
    o.displayWidth = d.width;
    o.displayHeight = d.height;
    auto tg = std::make_unique<testsupport::TestGame>(o);
    boot::InitGlobals(tg->game());
    return tg;
}

}  // namespace elementstest
