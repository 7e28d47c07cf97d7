#include "engine/TextTextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <functional>

#include "engine/Font.h"

namespace engine {

size_t TextTextureCache::Hash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<const void*>{}(k.font));
    mix(std::hash<int>{}(k.eighths));
    mix(std::hash<long long>{}(k.wrap));
    return h;
}

TextTextureCache::~TextTextureCache() { clear(); }

const std::vector<TextTextureCache::Line>& TextTextureCache::get(const Font& font, double rasterScale,
                                                                 std::string_view text, double wrapWidth,
                                                                 long long frame) {
    const int eighths = static_cast<int>(std::lround(font.size() * rasterScale * 8));
    const long long wrap = wrapWidth > 0 ? std::llround(wrapWidth * 64) : -1;
    auto it = entries_.find(KeyView{&font, eighths, wrap, text});
    if (it == entries_.end()) {
        Entry e;
        e.lines = rasterise(font, rasterScale, text, wrapWidth);
        it = entries_.emplace(Key{&font, eighths, wrap, std::string(text)}, std::move(e)).first;
    }
    it->second.lastUsed = frame;
    return it->second.lines;
}

std::vector<TextTextureCache::Line> TextTextureCache::rasterise(const Font& font, double rasterScale,
                                                                std::string_view text, double wrapWidth) {
    ++rasterisations_;
    std::vector<Line> out;
    auto* ttf = static_cast<TTF_Font*>(font.ttfAt(rasterScale));
    for (const std::string& line : font.wrap(text, wrapWidth)) {
        Line l;
        if (ttf && !line.empty()) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(ttf, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                l.texture = SDL_CreateTextureFromSurface(renderer_, s);
                l.w = s->w;
                l.h = s->h;
                SDL_FreeSurface(s);
                if (l.texture) {
                    SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(l.texture, SDL_ScaleModeLinear);
                }
            }
        }
        out.push_back(l);
    }
    return out;
}

void TextTextureCache::destroy(Entry& e) {
    for (Line& l : e.lines)
        if (l.texture) SDL_DestroyTexture(l.texture);
    e.lines.clear();
}

void TextTextureCache::evictUnusedBefore(long long frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed >= frame) {
            ++it;
            continue;
        }
        destroy(it->second);
        it = entries_.erase(it);
    }
}

void TextTextureCache::clear() {
    for (auto& [key, e] : entries_) destroy(e);
    entries_.clear();
}

}  // namespace engine
