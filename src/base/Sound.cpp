#include "base/Sound.h"

#include <string>

#include "platform/Audio.h"
#include "base/Game.h"

namespace base {

std::string_view SoundName(SoundRole role) {
    switch (role) {
        case SoundRole::click: return "click";
        case SoundRole::worldChosen: return "worldChosen";
        case SoundRole::levelChosen: return "levelChosen";
        case SoundRole::correctAnswer: return "correctAnswer";
        case SoundRole::correctAnswerAllStars: return "correctAnswerAllStars";
        case SoundRole::wrongAnswer: return "wrongAnswer";
        case SoundRole::starsSpent: return "starsSpent";
        case SoundRole::notEnough: return "notEnough";
    }
    return "";
}

void PlaySound(Game& game, SoundRole role) {
    if (game.player.userPreferences.sound == 0) return;
    game.services.audio->play(std::string(SoundName(role)));
}

double GetBufferSoundLength(Game& game, SoundRole role) {
    return game.services.audio->lengthSeconds(std::string(SoundName(role))) / 4;
}

}  // namespace base
