#pragma once
// A canvas that keeps the sprites and rectangles of the frames drawn into it.
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Sprite.h"

namespace shelltest {

class DrawRecorder : public engine::Canvas {
public:
    struct SpriteDraw {
        std::string name;
        double x, y;
        engine::SpriteStyle style;
    };
    struct RectFill {
        engine::Rect rect;
        engine::Color color;
        double alpha;
    };
    std::vector<SpriteDraw> sprites;
    std::vector<RectFill> rects;
    void clearFrame() {
        sprites.clear();
        rects.clear();
    }

    void drawSprite(const engine::Sprite* s, int, double x, double y, const engine::SpriteStyle& st) override {
        if (s) sprites.push_back({s->name, x, y, st});
    }
    void drawSpritePart(const engine::Sprite*, int, const engine::Rect&, double, double,
                        const engine::SpriteStyle&) override {}
    void drawSpriteStretched(const engine::Sprite*, int, const engine::Rect&, engine::Color, double) override {}
    void fillRect(const engine::Rect& r, engine::Color c, double alpha) override { rects.push_back({r, c, alpha}); }
    void fillGradientH(const engine::Rect&, engine::Color, engine::Color, double) override {}
    void drawLine(double, double, double, double, double, engine::Color, double) override {}
    void drawText(const engine::Font*, std::string_view, double, double, const engine::TextStyle&) override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void setBlend(engine::BlendMode) override {}
    engine::SurfaceId createSurface(int, int) override { return engine::NoSurface; }
    bool surfaceExists(engine::SurfaceId) const override { return false; }
    void freeSurface(engine::SurfaceId) override {}
    void setTarget(engine::SurfaceId) override {}
    void resetTarget() override {}
    void clear(engine::Color, double) override {}
    void drawSurface(engine::SurfaceId, double, double, double) override {}
};

}  // namespace shelltest
