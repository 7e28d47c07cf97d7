#pragma once
// Sound effects by role. The id is the role's number; the sound asset of each role is
// content/sounds/<role>.wav, played through the audio service under the role's name.
#include <string_view>

namespace base {

class Game;

enum class SoundRole : int {
    click = 0,
    // Id 1 has no role: nothing ever played it.
    worldChosen = 2,
    levelChosen = 3,
    correctAnswer = 4,
    correctAnswerAllStars = 5,
    wrongAnswer = 6,
    starsSpent = 7,
    notEnough = 8,
};

std::string_view SoundName(SoundRole role);

// Plays the role's sound once, unless the player switched sound off. A sound that is
// already playing goes on either way.
void PlaySound(Game& game, SoundRole role);

// A quarter of the sound's length in seconds, as the audio service measures it.
double GetBufferSoundLength(Game& game, SoundRole role);

}  // namespace base
