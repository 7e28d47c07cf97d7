#include "screens/toppanel/TopPanelArt.h"

#include "engine/FontStore.h"
#include "engine/Sprite.h"
#include "engine/SpriteStore.h"
#include "base/Game.h"

namespace toppanel {

const engine::Sprite* TopPanelSprite(base::Game& game, const std::string& name) {
    return game.services.sprites->get(name);
}

const engine::Font* TopPanelFont(base::Game& game, const char* face, double size) {
    return game.services.fonts->get(face, size);
}

const engine::Font* CounterFont(base::Game& game) {
    return TopPanelFont(game, CounterFontFace, game.config.IsTablet ? CounterFontSizeTablet : CounterFontSize);
}

double SpriteWidth(const engine::Sprite* s) { return s ? s->width : 0; }
double SpriteHeight(const engine::Sprite* s) { return s ? s->height : 0; }

}  // namespace toppanel
