#pragma once
// Rewarded video.
namespace base {
class Game;
}

namespace ads {

// Whether the network has a rewarded video ready.
bool RewardedVideoAvailable(base::Game& game);
// Counts the video against the day's limit and starts it.
void ShowV4VCAd(base::Game& game);

}  // namespace ads
