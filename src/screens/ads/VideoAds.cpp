#include "screens/ads/VideoAds.h"

#include "base/Game.h"

namespace ads {

bool RewardedVideoAvailable(base::Game&) { return false; }

void ShowV4VCAd(base::Game& game) { ++game.player.userPreferences.adsShow; }

}  // namespace ads
