#include "screens/boot/GameRoom.h"

#include "platform/Log.h"
#include "base/Game.h"
#include "screens/ads/Interstitials.h"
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

void GameRoom_OnResume(base::Game& game) {
    debugLine(game, "GameRoom_OnResume");
    ads::InterstitialAd_Load(game);
    game.world.each<ui::ParticleEffect>([](ui::ParticleEffect& effect) { effect.resume(); });
}

}  // namespace boot
