#pragma once
// A screen object that containers (the grid view, the cover flow) can click on the
// player's behalf. Buttons implement it; so can any item placed in a container.
namespace ui {

class Clickable {
public:
    virtual ~Clickable() = default;
    virtual void onClick() {}
};

}  // namespace ui
