#pragma once
// The lives page's sign between the countdown and the two ways to a life at once.
#include "base/GameObject.h"

namespace toppanel {

class TopPanel_GetNextSign : public base::GameObject {
public:
    PELOMIRA_CLASS(TopPanel_GetNextSign)
    void create() override;
};

}  // namespace toppanel
