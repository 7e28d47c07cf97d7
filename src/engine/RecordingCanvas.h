#pragma once
// A canvas that records every call as a plain value, for tests: what was drawn, where, in
// which colour, under which clip, blend and target. Surfaces exist until freed or until
// loseSurfaces() simulates the renderer losing them.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Canvas.h"

namespace engine {

struct DrawCall {
    enum Kind {
        Sprite,
        SpritePart,
        SpriteStretched,
        FillRect,
        GradientH,
        Line,
        Text,
        PushClip,
        PopClip,
        SetBlend,
        CreateSurface,
        FreeSurface,
        SetTarget,
        ResetTarget,
        Clear,
        DrawSurface,
    } kind = Sprite;
    std::string sprite;  // sprite name
    int frame = 0;
    double x = 0, y = 0;    // position; a line's first point
    double x2 = 0, y2 = 0;  // a line's second point
    double width = 0;       // a line's width
    Rect rect;              // part, destination, filled rectangle or clip as given
    Color color = Color::white();  // tint, fill, text colour, left gradient colour
    Color color2 = Color::white(); // right gradient colour
    double alpha = 1;
    SpriteStyle style;
    std::string text;
    std::string font;
    double fontSize = 0;
    TextStyle textStyle;
    BlendMode blend = BlendMode::Normal;  // in effect for this call
    SurfaceId surface = NoSurface;        // created, freed, targeted or drawn
    SurfaceId target = NoSurface;         // where this call drew
    std::optional<Rect> clip;             // effective clip for this call
};

class RecordingCanvas : public Canvas {
public:
    void drawSprite(const engine::Sprite* s, int frame, double x, double y, const SpriteStyle& st = {}) override;
    void drawSpritePart(const engine::Sprite* s, int frame, const Rect& part, double x, double y,
                        const SpriteStyle& st = {}) override;
    void drawSpriteStretched(const engine::Sprite* s, int frame, const Rect& dest, Color tint = Color::white(),
                             double alpha = 1) override;
    void fillRect(const Rect& r, Color c, double alpha = 1) override;
    void fillGradientH(const Rect& r, Color left, Color right, double alpha = 1) override;
    void drawLine(double x1, double y1, double x2, double y2, double width, Color c, double alpha = 1) override;
    void drawText(const Font* f, std::string_view text, double x, double y, const TextStyle& st = {}) override;

    void pushClip(const Rect& r) override;
    void popClip() override;
    void setBlend(BlendMode m) override;

    SurfaceId createSurface(int w, int h) override;
    bool surfaceExists(SurfaceId id) const override { return surfaces_.count(id) > 0; }
    void freeSurface(SurfaceId id) override;
    void setTarget(SurfaceId id) override;
    void resetTarget() override;
    void clear(Color c, double alpha) override;
    void drawSurface(SurfaceId id, double x, double y, double alpha = 1) override;

    const std::vector<DrawCall>& calls() const { return calls_; }
    void reset() { calls_.clear(); }
    std::vector<const DrawCall*> ofKind(DrawCall::Kind k) const;
    std::vector<const DrawCall*> texts() const { return ofKind(DrawCall::Text); }
    // The first text call containing `needle`, or nullptr.
    const DrawCall* findText(std::string_view needle) const;
    // Sprite calls of every kind (whole, part, stretched) with this sprite.
    std::vector<const DrawCall*> spritesNamed(std::string_view name) const;
    // Size in view units of a live surface.
    std::optional<std::pair<int, int>> surfaceSize(SurfaceId id) const;
    // Every surface is gone, as after the renderer reset its targets.
    void loseSurfaces();

private:
    DrawCall& record(DrawCall::Kind k);
    std::map<SurfaceId, std::pair<int, int>> surfaces_;
    SurfaceId nextSurface_ = 1;
    SurfaceId target_ = NoSurface;
    BlendMode blend_ = BlendMode::Normal;
    std::vector<Rect> clips_, screenClips_;
    std::vector<DrawCall> calls_;
};

}  // namespace engine
