#pragma once
// The player poll while it is shown.
#include "shell/GameObject.h"

namespace engagement {

class Poll : public shell::GameObject {
public:
    PELOMIRA_CLASS(Poll)
};

}  // namespace engagement
