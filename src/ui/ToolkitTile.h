#pragma once
// A numbered tile of the gallery's grid. The grid places it; it clips itself to the grid's
// rectangle and pops when clicked.
#include <string>

#include "engine/Geometry.h"
#include "base/GameObject.h"
#include "ui/Clickable.h"

namespace ui {

class ToolkitTile : public base::GameObject, public Clickable {
public:
    PELOMIRA_CLASS(ToolkitTile)

    void update(double dt) override;
    void draw(engine::Canvas& canvas) override;
    void onClick() override;
    void dumpFields(nlohmann::json& out) const override;

    int number = 0;
    engine::Color color = engine::Color::white();
    engine::Rect clip;  // the grid's rectangle
    int clicks = 0;
    double pop = 0;  // 1 right after a click, back to 0 in a fraction of a second
};

}  // namespace ui
