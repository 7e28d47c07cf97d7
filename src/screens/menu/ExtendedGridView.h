#pragma once
// The main menu's world list.
#include "base/GameObject.h"

namespace menu {

class ExtendedGridView : public base::GameObject {
public:
    PELOMIRA_CLASS(ExtendedGridView)
    void startSideAnimationsEnter() { ++enterRequests; }
    int enterRequests = 0;
};

}  // namespace menu
