#include "screens/boot/GameRoom.h"

#include "platform/Log.h"
#include "base/Game.h"
#include "ui/ParticleEffect.h"

namespace boot {

namespace {

void debugLine(base::Game& game, const char* text) {
    game.services.log->line(text);
}

}  // namespace

void GameRoom_OnPause(base::Game& game) {
    debugLine(game, "GameRoom_OnPause");
    game.world.each<ui::ParticleEffect>([](ui::ParticleEffect& effect) { effect.pause(); });
}

// In this order; the steps whose objects are not in the game yet come with them.
void GameRoom_OnResume(base::Game& game) {
    debugLine(game, "GameRoom_OnResume");
    // The interstitial advert loads again (with interstitial adverts).
    // Both rewarded-video buttons recheck the advert (with rewarded video).
    game.world.each<ui::ParticleEffect>([](ui::ParticleEffect& effect) { effect.resume(); });
    // The gifts controller rebuilds its timer from the stored due time (with life gifts).
    // A shown life timer syncs with the gift timer (with the lives page).
}

}  // namespace boot
