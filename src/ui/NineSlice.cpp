#include "ui/NineSlice.h"

#include <algorithm>

#include "engine/Sprite.h"

namespace ui {

void DrawNineSlice(engine::Canvas& canvas, const engine::Sprite* sprite, const engine::Rect& dest, double corner,
                   engine::Color tint, double alpha) {
    if (!sprite || dest.empty()) return;
    const double c = std::min({corner, dest.w / 2, dest.h / 2});
    const double srcW[3] = {c, sprite->width - 2 * c, c};
    const double srcH[3] = {c, sprite->height - 2 * c, c};
    const double dstW[3] = {c, dest.w - 2 * c, c};
    const double dstH[3] = {c, dest.h - 2 * c, c};
    double sy = 0, dy = dest.y;
    for (int row = 0; row < 3; ++row) {
        double sx = 0, dx = dest.x;
        for (int col = 0; col < 3; ++col) {
            if (srcW[col] > 0 && srcH[row] > 0 && dstW[col] > 0 && dstH[row] > 0) {
                engine::SpriteStyle style{dstW[col] / srcW[col], dstH[row] / srcH[row], 0, tint, alpha};
                canvas.drawSpritePart(sprite, 0, {sx, sy, srcW[col], srcH[row]}, dx, dy, style);
            }
            sx += srcW[col];
            dx += dstW[col];
        }
        sy += srcH[row];
        dy += dstH[row];
    }
}

}  // namespace ui
