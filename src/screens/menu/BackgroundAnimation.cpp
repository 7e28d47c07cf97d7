#include "screens/menu/BackgroundAnimation.h"

#include "base/Depths.h"
#include "engine/Sprite.h"
#include "engine/SpriteStore.h"

namespace menu {

void BackgroundAnimation::create() {
    GameObject::create();
    depth = base::Depth::MenuBackground;
    sprite = game().services.sprites->get("menu_background");
    fitToView();
}

// The view's size is known only once the room has computed it, and the background keeps
// following it.
void BackgroundAnimation::update(double dt) {
    GameObject::update(dt);
    fitToView();
}

void BackgroundAnimation::fitToView() {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return;
    xscale = world().viewWidth / sprite->width;
    yscale = world().viewHeight / sprite->height;
}

}  // namespace menu
