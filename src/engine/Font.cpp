#include "engine/Font.h"

#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <map>
#include <string>

namespace engine {

namespace {

// Measuring uses the face at this fixed em size in pixels and scales the result down, so a
// measurement never depends on the display. Light hinting (vertical only) keeps advances
// unrounded: widths then grow linearly with the size, and text rasterised at any pixel size
// comes out within about a pixel of the measured width.
constexpr int ReferencePixels = 256;
constexpr int Hinting = TTF_HINTING_LIGHT;

// Sizes are passed to FreeType in eighths of a pixel (points at 9 dpi: 1 pt = 1/8 px), so
// fractional pixel sizes such as 40 units x 0.667 are honoured.
constexpr int SubPixelSteps = 8;
constexpr unsigned EighthPixelDpi = 72 / SubPixelSteps;

TTF_Font* openAtPixels(const std::string& file, int eighths) {
    TTF_Font* f = TTF_OpenFontDPI(file.c_str(), eighths, EighthPixelDpi, EighthPixelDpi);
    if (f) TTF_SetFontHinting(f, Hinting);
    return f;
}

std::vector<std::string_view> splitParagraphs(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view piece = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        out.push_back(piece);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

}  // namespace

struct Font::Impl {
    std::string file;
    TTF_Font* reference = nullptr;
    bool ttfInitialised = false;
    mutable std::map<int, TTF_Font*> drawing;  // by size in eighths of a pixel

    ~Impl() {
        for (auto& [eighths, f] : drawing)
            if (f) TTF_CloseFont(f);
        if (reference) TTF_CloseFont(reference);
        if (ttfInitialised) TTF_Quit();  // reference-counted by SDL_ttf
    }
};

Font::Font(std::string name, const std::string& file, double size)
    : name_(std::move(name)), size_(size), impl_(std::make_unique<Impl>()) {
    impl_->file = file;
    impl_->ttfInitialised = TTF_Init() == 0;
    if (impl_->ttfInitialised && size_ > 0) impl_->reference = openAtPixels(file, ReferencePixels * SubPixelSteps);
}

Font::~Font() = default;

bool Font::ok() const { return impl_->reference != nullptr; }

double Font::lineHeight() const {
    if (!ok()) return 0;
    return TTF_FontLineSkip(impl_->reference) * size_ / ReferencePixels;
}

double Font::width(std::string_view line) const {
    if (!ok() || line.empty()) return 0;
    std::string s(line);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(impl_->reference, s.c_str(), &w, &h) != 0) return 0;
    return w * size_ / ReferencePixels;
}

std::vector<std::string> Font::wrap(std::string_view text, double wrapWidth) const {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    for (std::string_view para : splitParagraphs(text)) {
        if (wrapWidth <= 0 || width(para) <= wrapWidth) {
            lines.emplace_back(para);
            continue;
        }
        // Greedy: add words while the line fits; the space at a break is dropped.
        std::string line;
        bool lineHasWord = false;
        size_t start = 0;
        while (start <= para.size()) {
            size_t sp = para.find(' ', start);
            std::string_view word = para.substr(start, sp == std::string_view::npos ? std::string_view::npos : sp - start);
            if (!lineHasWord) {
                line.assign(word);
                lineHasWord = true;
            } else {
                std::string candidate = line + ' ' + std::string(word);
                if (width(candidate) <= wrapWidth) {
                    line = std::move(candidate);
                } else {
                    lines.push_back(std::move(line));
                    line.assign(word);
                }
            }
            if (sp == std::string_view::npos) break;
            start = sp + 1;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

double Font::textWidth(std::string_view text, double wrapWidth) const {
    double widest = 0;
    for (const std::string& line : wrap(text, wrapWidth)) widest = std::max(widest, width(line));
    return widest;
}

// Each line takes one line distance (the distance between the tops of two lines), so a block
// of n lines is n distances high.
double Font::textHeight(std::string_view text, double wrapWidth, double lineDistance) const {
    const double step = lineDistance > 0 ? lineDistance : lineHeight();
    return static_cast<double>(wrap(text, wrapWidth).size()) * step;
}

void* Font::ttfAt(double pixelScale) const {
    if (!ok() || pixelScale <= 0) return nullptr;
    const int eighths = std::max(1, static_cast<int>(std::lround(size_ * pixelScale * SubPixelSteps)));
    auto it = impl_->drawing.find(eighths);
    if (it != impl_->drawing.end()) return it->second;
    TTF_Font* f = openAtPixels(impl_->file, eighths);
    impl_->drawing.emplace(eighths, f);
    return f;
}

}  // namespace engine
