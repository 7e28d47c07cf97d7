#pragma once
// Rasterised text for the SDL canvas: each (font, pixel size, wrap width, text) is rendered
// once as white lines, which the canvas tints with colour and alpha modulation, so a colour
// or fade change never re-renders. Entries unused for a while are evicted.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Font;

class TextTextureCache {
public:
    struct Line {
        SDL_Texture* texture = nullptr;  // null for an empty line or a failed rasterisation
        int w = 0, h = 0;                // texture size in pixels
    };

    explicit TextTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    // The lines of `text` as `font` wraps it at `wrapWidth`, rasterised at the font's size
    // times `rasterScale` pixels per unit. Marks the entry used in `frame`.
    const std::vector<Line>& get(const Font& font, double rasterScale, std::string_view text, double wrapWidth,
                                 long long frame);
    void evictUnusedBefore(long long frame);
    void clear();

    size_t size() const { return entries_.size(); }
    long long rasterisations() const { return rasterisations_; }

private:
    struct KeyView {
        const Font* font;
        int eighths;    // pixel size in eighths of a pixel
        long long wrap; // wrap width in 1/64 unit
        std::string_view text;
        bool operator==(const KeyView&) const = default;
    };
    struct Key {
        const Font* font;
        int eighths;
        long long wrap;
        std::string text;
        KeyView view() const { return {font, eighths, wrap, text}; }
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const { return (*this)(k.view()); }
    };
    struct Equal {
        using is_transparent = void;
        static KeyView v(const KeyView& k) { return k; }
        static KeyView v(const Key& k) { return k.view(); }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const { return v(a) == v(b); }
    };
    struct Entry {
        std::vector<Line> lines;
        long long lastUsed = 0;
    };

    std::vector<Line> rasterise(const Font& font, double rasterScale, std::string_view text, double wrapWidth);
    static void destroy(Entry& e);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, Hash, Equal> entries_;
    long long rasterisations_ = 0;
};

}  // namespace engine
