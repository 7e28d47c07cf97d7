#pragma once
// The main menu's background image, stretched over the whole view.
#include "shell/GameObject.h"

namespace menu {

class BackgroundAnimation : public shell::GameObject {
public:
    PELOMIRA_CLASS(BackgroundAnimation)
    void create() override;
    void update(double dt) override;
};

}  // namespace menu
