#pragma once
// White text on the light category colours (yellow, lime, cyan and the like) is too weak on
// its own: such text gets an edge of the background colour darkened, which keeps its look.
#include <string_view>

#include "engine/Canvas.h"
#include "engine/Geometry.h"

namespace gameplay {

// Whether white text on `background` needs the darker edge.
bool IsLightColor(engine::Color background);

// The text's edge: `style` drawn in the background colour darkened, around (x, y).
void DrawDarkEdge(engine::Canvas& canvas, const engine::Font* font, std::string_view text, double x, double y,
                  const engine::TextStyle& style, engine::Color background);

}  // namespace gameplay
