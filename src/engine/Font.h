#pragma once
// A font at one size in view units. Measuring works without a renderer and uses the same
// line breaking as drawing (`wrap`). Drawing goes through the canvas, which caches the
// rendered text as textures.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font {
public:
    // `file` is a TTF path; `size` the em size in view units. Check `ok()`.
    Font(std::string name, const std::string& file, double size);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool ok() const;
    const std::string& name() const { return name_; }
    double size() const { return size_; }
    // Height of one line, in view units.
    double lineHeight() const;
    // Width of a single line (no breaking), in view units.
    double width(std::string_view line) const;
    // Lines after breaking at '\n' and, with wrapWidth > 0, greedily at spaces so that each
    // line fits (a single word longer than the width stays whole on its line).
    std::vector<std::string> wrap(std::string_view text, double wrapWidth) const;
    // Widest line and total height of `text` as drawn with these settings.
    double textWidth(std::string_view text, double wrapWidth = -1) const;
    double textHeight(std::string_view text, double wrapWidth = -1, double lineDistance = -1) const;

    // The SDL_ttf handle at `pixelScale` times the size, opened on demand (for drawing).
    void* ttfAt(double pixelScale) const;

private:
    struct Impl;
    std::string name_;
    double size_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
