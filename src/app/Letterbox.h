#pragma once
// The view shown in a window of any shape: scaled to fit, centred, with bars where the
// shapes differ; and a pointer in the window mapped back to view units.
#include <algorithm>
#include <cmath>

namespace app {

struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelBox&) const = default;
};

// The largest box of the display's shape inside a window of windowW x windowH pixels.
inline PixelBox FitView(int windowW, int windowH, int displayW, int displayH) {
    if (windowW <= 0 || windowH <= 0 || displayW <= 0 || displayH <= 0) return {0, 0, std::max(windowW, 1), std::max(windowH, 1)};
    const double scale = std::min(double(windowW) / displayW, double(windowH) / displayH);
    const int w = std::max(1, int(std::lround(displayW * scale)));
    const int h = std::max(1, int(std::lround(displayH * scale)));
    return {(windowW - w) / 2, (windowH - h) / 2, w, h};
}

// A point of the window (in pixels) in view units; points on the bars land outside the view.
inline void WindowToView(double px, double py, const PixelBox& box, double viewW, double viewH, double& x,
                         double& y) {
    x = (px - box.x) * viewW / box.w;
    y = (py - box.y) * viewH / box.h;
}

// The first window size: the display's shape, no larger than most of the screen it opens on.
inline void FirstWindowSize(int displayW, int displayH, int screenW, int screenH, int& w, int& h) {
    double scale = 1;
    if (screenW > 0 && screenH > 0) scale = std::min({1.0, 0.9 * screenW / displayW, 0.9 * screenH / displayH});
    w = std::max(1, int(std::lround(displayW * scale)));
    h = std::max(1, int(std::lround(displayH * scale)));
}

}  // namespace app
