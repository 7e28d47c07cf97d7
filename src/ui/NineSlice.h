#pragma once
// Draws a sprite stretched over a rectangle while keeping its corners unscaled, so one small
// rounded image serves cards of any size.
#include "engine/Canvas.h"

namespace ui {

void DrawNineSlice(engine::Canvas& canvas, const engine::Sprite* sprite, const engine::Rect& dest, double corner,
                   engine::Color tint = engine::Color::white(), double alpha = 1);

}  // namespace ui
