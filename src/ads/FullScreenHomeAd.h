#pragma once
// A house advert shown over the whole screen.
#include "shell/GameObject.h"

namespace ads {

class FullScreenHomeAd : public shell::GameObject {
public:
    PELOMIRA_CLASS(FullScreenHomeAd)
};

}  // namespace ads
