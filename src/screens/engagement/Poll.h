#pragma once
// The poll shown over the main menu. While one exists the world list, the top panel and
// the back key leave input to it.
#include "base/GameObject.h"

namespace engagement {

class Poll : public base::GameObject {
public:
    PELOMIRA_CLASS(Poll)
};

}  // namespace engagement
