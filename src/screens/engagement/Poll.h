#pragma once
// The player poll while it is shown.
#include "base/GameObject.h"

namespace engagement {

class Poll : public base::GameObject {
public:
    PELOMIRA_CLASS(Poll)
};

}  // namespace engagement
