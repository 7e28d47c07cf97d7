#pragma once
// Connects the game to its advert services, once, during loading.
namespace base {
class Game;
}

namespace ads {

// Windows Phone: the built-in banner goes on just below the screen. Android and iOS: the
// rewarded-video network is initialised with that platform's identifiers. Nothing happens
// where adverts are off.
void Ads_Create(base::Game& game);

}  // namespace ads
