#pragma once
// A house advert shown over the whole screen.
#include "base/GameObject.h"

namespace ads {

class FullScreenHomeAd : public base::GameObject {
public:
    PELOMIRA_CLASS(FullScreenHomeAd)
};

}  // namespace ads
