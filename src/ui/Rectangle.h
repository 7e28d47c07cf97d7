#pragma once
// A plain filled rectangle from (x, y) to (x + width, y + height).
#include "engine/Geometry.h"
#include "base/GameObject.h"

namespace ui {

class Rectangle : public base::GameObject {
public:
    PELOMIRA_CLASS(Rectangle)

    void draw(engine::Canvas& canvas) override;
    void dumpFields(nlohmann::json& out) const override;

    double width = 0;
    double height = 0;
    engine::Color color = engine::Color::white();
};

}  // namespace ui
