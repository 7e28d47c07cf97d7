#include "screens/toppanel/TopPanel_GetNextSign.h"

#include "base/Depths.h"
#include "base/Game.h"
#include "screens/toppanel/TopPanelArt.h"

namespace toppanel {

void TopPanel_GetNextSign::create() {
    GameObject::create();
    depth = base::Depth::TopPanelPageContentDepth;
    views = engine::InView1;
    sprite = TopPanelSprite(game(), "economy_next_life_sign");
    if (game().config.IsTablet) xscale = yscale = 0.8;
}

}  // namespace toppanel
