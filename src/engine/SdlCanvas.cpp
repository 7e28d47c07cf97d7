#include "engine/SdlCanvas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/Font.h"
#include "engine/Sprite.h"
#include "engine/SpriteStore.h"
#include "engine/TextTextureCache.h"

namespace engine {

namespace {

// Cached text unused for this many frames is dropped (swept every SweepFrames).
constexpr long long TextKeepFrames = 120;
constexpr long long SweepFrames = 30;

Uint8 toByte(double unit) { return static_cast<Uint8>(std::clamp(std::lround(unit * 255.0), 0L, 255L)); }
Uint8 scaled(Uint8 c, double f) { return toByte(c / 255.0 * f); }

// Premultiplied "over", for drawing a surface.
SDL_BlendMode premultipliedOver() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Destination times source alpha. Targets hold premultiplied colour, so colour is scaled
// along with alpha: the un-premultiplied colour stays as it was.
SDL_BlendMode multiplyByMaskAlpha() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

Rect intersect(const Rect& a, const Rect& b) {
    const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const double r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
    return Rect{l, t, std::max(0.0, r - l), std::max(0.0, btm - t)};
}

int wrapFrame(int frame, int frames) { return frames > 0 ? ((frame % frames) + frames) % frames : 0; }

SDL_Vertex vertex(SDL_FPoint p, Color c, Uint8 a) {
    return SDL_Vertex{p, SDL_Color{c.r, c.g, c.b, a}, SDL_FPoint{0, 0}};
}

}  // namespace

struct SdlCanvas::TexturedDraw {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;  // SDL's sense: degrees clockwise on screen
    SDL_FPoint center{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Color tint = Color::white();
    double alpha = 1;
    bool premultiplied = false;

    // The drawn quad's corners in target pixels (top-left, top-right, bottom-right, bottom-left).
    std::array<SDL_FPoint, 4> corners() const {
        const double rad = angle * std::numbers::pi / 180.0, c = std::cos(rad), s = std::sin(rad);
        const float px = dst.x + center.x, py = dst.y + center.y;
        std::array<SDL_FPoint, 4> q{SDL_FPoint{dst.x, dst.y}, SDL_FPoint{dst.x + dst.w, dst.y},
                                    SDL_FPoint{dst.x + dst.w, dst.y + dst.h}, SDL_FPoint{dst.x, dst.y + dst.h}};
        for (SDL_FPoint& p : q) {
            const double dx = p.x - px, dy = p.y - py;
            p = SDL_FPoint{float(px + dx * c - dy * s), float(py + dx * s + dy * c)};
        }
        return q;
    }
};

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, double viewWidth, double viewHeight, int pixelWidth, int pixelHeight,
                     LogFn log)
    : renderer_(renderer),
      pixelW_(pixelWidth),
      pixelH_(pixelHeight),
      scale_(viewWidth > 0 ? pixelWidth / viewWidth : 1),
      log_(std::move(log)),
      text_(std::make_unique<TextTextureCache>(renderer)) {
    if (SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        customBlend_ = SDL_SetTextureBlendMode(probe, multiplyByMaskAlpha()) == 0 &&
                       SDL_SetTextureBlendMode(probe, premultipliedOver()) == 0;
        SDL_DestroyTexture(probe);
    }
}

std::unique_ptr<SdlCanvas> SdlCanvas::createOffscreen(int pixelWidth, int pixelHeight, double viewWidth,
                                                      double viewHeight, LogFn log) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    auto canvas = std::make_unique<SdlCanvas>(renderer, viewWidth, viewHeight, pixelWidth, pixelHeight, std::move(log));
    canvas->ownedSurface_ = surface;
    canvas->ownsRenderer_ = true;
    return canvas;
}

SdlCanvas::~SdlCanvas() {
    destroyTextures();
    text_.reset();
    if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
    if (ownedSurface_) SDL_FreeSurface(ownedSurface_);
}

void SdlCanvas::logOnce(const std::string& key, const std::string& text) {
    if (reported_.insert(key).second && log_) log_(text);
}

// ---- sprites ----

namespace {
void destroyAll(std::vector<SDL_Texture*>& textures) {
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    textures.clear();
}
}  // namespace

SdlCanvas::FrameTexture SdlCanvas::frameTexture(const Sprite* s, int frame) {
    auto it = spriteTextures_.find(s);
    if (it != spriteTextures_.end() && it->second.front() != s->texture) {
        // A different sprite now lives at this address: the old one was never released.
        destroyAll(it->second);
        spriteTextures_.erase(it);
        it = spriteTextures_.end();
    }
    if (it == spriteTextures_.end()) {
        if (!upload(s)) return {};
        it = spriteTextures_.find(s);
    }
    const std::vector<SDL_Texture*>& textures = it->second;
    const int f = wrapFrame(frame, s->frames);
    if (textures.size() == 1) return {textures[0], f * s->width};
    return {textures[std::min<size_t>(f, textures.size() - 1)], 0};
}

bool SdlCanvas::upload(const Sprite* s) {
    if (reported_.count("texture:" + s->path)) return false;
    SDL_Surface* image = IMG_Load(s->path.c_str());
    if (!image) {
        logOnce("texture:" + s->path, "texture missing: " + s->path + " (" + IMG_GetError() + ")");
        return false;
    }
    std::vector<SDL_Texture*> textures;
    if (s->frames <= 1) {
        textures.push_back(SDL_CreateTextureFromSurface(renderer_, image));
    } else {
        SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
        for (int f = 0; f < s->frames; ++f) {
            SDL_Surface* one = SDL_CreateRGBSurfaceWithFormat(0, s->width, s->height, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!one) break;
            SDL_Rect src{f * s->width, 0, s->width, s->height};
            SDL_BlitSurface(image, &src, one, nullptr);
            textures.push_back(SDL_CreateTextureFromSurface(renderer_, one));
            SDL_FreeSurface(one);
        }
    }
    SDL_FreeSurface(image);
    const bool complete = textures.size() == static_cast<size_t>(std::max(1, s->frames)) &&
                          std::find(textures.begin(), textures.end(), nullptr) == textures.end();
    if (!complete) {
        std::erase(textures, nullptr);
        destroyAll(textures);
        logOnce("texture:" + s->path, "texture not created: " + s->path + " (" + SDL_GetError() + ")");
        return false;
    }
    for (SDL_Texture* t : textures) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    s->texture = textures.front();
    spriteTextures_[s] = std::move(textures);
    return true;
}

void SdlCanvas::preload(const SpriteStore& store) {
    for (const Sprite* s : store.all()) frameTexture(s, 0);
}

void SdlCanvas::releaseTexture(const Sprite* s) {
    auto it = spriteTextures_.find(s);
    if (it == spriteTextures_.end()) return;
    if (s->texture == it->second.front()) s->texture = nullptr;
    destroyAll(it->second);
    spriteTextures_.erase(it);
}

void SdlCanvas::drawSprite(const Sprite* s, int frame, double x, double y, const SpriteStyle& st) {
    if (!s || skipDrawing() || st.xscale == 0 || st.yscale == 0) return;
    const FrameTexture ft = frameTexture(s, frame);
    if (!ft.texture) return;
    // A point u of the frame lands at x + (u - origin) * scale; with a negative scale the
    // image mirrors about the origin.
    const double l = x + (st.xscale > 0 ? -s->originX : s->width - s->originX) * st.xscale;
    const double t = y + (st.yscale > 0 ? -s->originY : s->height - s->originY) * st.yscale;
    drawOriented(ft.texture, SDL_Rect{ft.left, 0, s->width, s->height},
                 Rect{l, t, s->width * std::fabs(st.xscale), s->height * std::fabs(st.yscale)}, x, y, st);
}

// The source drawn over `dest` (view units), turned by the style's angle about (pivotX,
// pivotY) and mirrored where a scale is negative.
void SdlCanvas::drawOriented(SDL_Texture* texture, const SDL_Rect& src, const Rect& dest, double pivotX,
                             double pivotY, const SpriteStyle& st) {
    TexturedDraw d;
    d.texture = texture;
    d.src = src;
    d.dst = SDL_FRect{float(dest.x * scale_), float(dest.y * scale_), float(dest.w * scale_), float(dest.h * scale_)};
    d.center = SDL_FPoint{float((pivotX - dest.x) * scale_), float((pivotY - dest.y) * scale_)};
    d.angle = -st.angle;
    d.flip = SDL_RendererFlip((st.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (st.yscale < 0 ? SDL_FLIP_VERTICAL : 0));
    d.tint = st.tint;
    d.alpha = st.alpha;
    drawTextured(d);
}

void SdlCanvas::drawSpritePart(const Sprite* s, int frame, const Rect& part, double x, double y,
                               const SpriteStyle& st) {
    if (!s || skipDrawing() || st.xscale == 0 || st.yscale == 0) return;
    const Rect in = intersect(part, Rect{0, 0, double(s->width), double(s->height)});
    if (in.empty()) return;
    const FrameTexture ft = frameTexture(s, frame);
    if (!ft.texture) return;
    // The part's top-left corner is at (x, y); a clipped-off margin shifts what remains.
    const double ax = x + (in.x - part.x) * st.xscale, bx = x + (in.right() - part.x) * st.xscale;
    const double ay = y + (in.y - part.y) * st.yscale, by = y + (in.bottom() - part.y) * st.yscale;
    const double l = std::min(ax, bx), t = std::min(ay, by);
    const int sl = int(std::lround(in.x)), stp = int(std::lround(in.y));
    const SDL_Rect src{ft.left + sl, stp, std::max(1, int(std::lround(in.right())) - sl),
                       std::max(1, int(std::lround(in.bottom())) - stp)};
    drawOriented(ft.texture, src, Rect{l, t, std::fabs(bx - ax), std::fabs(by - ay)}, x, y, st);
}

void SdlCanvas::drawSpriteStretched(const Sprite* s, int frame, const Rect& dest, Color tint, double alpha) {
    if (!s || skipDrawing() || dest.w == 0 || dest.h == 0) return;
    const FrameTexture ft = frameTexture(s, frame);
    if (!ft.texture) return;
    TexturedDraw d;
    d.texture = ft.texture;
    d.src = SDL_Rect{ft.left, 0, s->width, s->height};
    d.dst = SDL_FRect{float(std::min(dest.x, dest.right()) * scale_), float(std::min(dest.y, dest.bottom()) * scale_),
                      float(std::fabs(dest.w) * scale_), float(std::fabs(dest.h) * scale_)};
    d.flip = SDL_RendererFlip((dest.w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (dest.h < 0 ? SDL_FLIP_VERTICAL : 0));
    d.tint = tint;
    d.alpha = alpha;
    drawTextured(d);
}

// Unrotated images land on whole pixels, edge by edge, so pieces laid side by side (nine
// slices, tiles) share their edges instead of leaving a gap where positions and sizes
// would round apart.
static SDL_FRect snapToPixels(const SDL_FRect& r) {
    const float l = std::round(r.x), t = std::round(r.y);
    return SDL_FRect{l, t, std::round(r.x + r.w) - l, std::round(r.y + r.h) - t};
}

void SdlCanvas::drawTextured(const TexturedDraw& in) {
    if (!in.texture || skipDrawing()) return;
    TexturedDraw d = in;
    if (d.angle == 0) d.dst = snapToPixels(d.dst);
    const Uint8 a = toByte(d.alpha);
    if (blend_ == BlendMode::Normal) {
        if (a == 0) return;
        if (d.premultiplied) {
            SDL_SetTextureBlendMode(d.texture, premultipliedOver());
            SDL_SetTextureColorMod(d.texture, scaled(d.tint.r, d.alpha), scaled(d.tint.g, d.alpha),
                                   scaled(d.tint.b, d.alpha));
        } else {
            SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(d.texture, d.tint.r, d.tint.g, d.tint.b);
        }
        SDL_SetTextureAlphaMod(d.texture, a);
        SDL_RenderCopyExF(renderer_, d.texture, &d.src, &d.dst, d.angle, &d.center, d.flip);
        return;
    }
    SDL_SetTextureAlphaMod(d.texture, a);
    if (customBlend_) {
        SDL_SetTextureBlendMode(d.texture, multiplyByMaskAlpha());
        SDL_RenderCopyExF(renderer_, d.texture, &d.src, &d.dst, d.angle, &d.center, d.flip);
        SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
        return;
    }
    const auto quad = d.corners();
    multiplyByMaskInSoftware(quad.data(), [&] {
        SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(d.texture, 0, 0, 0);
        SDL_RenderCopyExF(renderer_, d.texture, &d.src, &d.dst, d.angle, &d.center, d.flip);
    });
}

// ---- shapes ----

void SdlCanvas::fillQuad(const SDL_FPoint* corners, const Color* colors, double alpha) {
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    const Uint8 a = toByte(alpha);
    auto draw = [&](SDL_BlendMode mode, bool black) {
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = vertex(corners[i], black ? Color::black() : colors[i], a);
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
    };
    if (blend_ == BlendMode::Normal) {
        if (a > 0) draw(SDL_BLENDMODE_BLEND, false);
    } else if (customBlend_) {
        draw(multiplyByMaskAlpha(), false);
    } else {
        multiplyByMaskInSoftware(corners, [&] { draw(SDL_BLENDMODE_BLEND, true); });
    }
}

void SdlCanvas::fillRect(const Rect& r, Color c, double alpha) {
    if (skipDrawing() || r.empty()) return;
    const SDL_FRect fr{float(r.x * scale_), float(r.y * scale_), float(r.w * scale_), float(r.h * scale_)};
    if (blend_ == BlendMode::Normal) {
        if (toByte(alpha) == 0) return;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, toByte(alpha));
        SDL_RenderFillRectF(renderer_, &fr);
        return;
    }
    const SDL_FPoint q[4] = {{fr.x, fr.y}, {fr.x + fr.w, fr.y}, {fr.x + fr.w, fr.y + fr.h}, {fr.x, fr.y + fr.h}};
    const Color cs[4] = {c, c, c, c};
    fillQuad(q, cs, alpha);
}

void SdlCanvas::fillGradientH(const Rect& r, Color left, Color right, double alpha) {
    if (skipDrawing() || r.empty()) return;
    const float l = r.x * scale_, t = r.y * scale_, rt = r.right() * scale_, b = r.bottom() * scale_;
    const SDL_FPoint q[4] = {{l, t}, {rt, t}, {rt, b}, {l, b}};
    const Color cs[4] = {left, right, right, left};
    fillQuad(q, cs, alpha);
}

void SdlCanvas::drawLine(double x1, double y1, double x2, double y2, double width, Color c, double alpha) {
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (skipDrawing() || len < Epsilon || width <= 0) return;
    // A quad along the line, width/2 to each side.
    const double nx = -(y2 - y1) / len * width / 2, ny = (x2 - x1) / len * width / 2;
    auto px = [this](double x, double y) { return SDL_FPoint{float(x * scale_), float(y * scale_)}; };
    const SDL_FPoint q[4] = {px(x1 + nx, y1 + ny), px(x2 + nx, y2 + ny), px(x2 - nx, y2 - ny), px(x1 - nx, y1 - ny)};
    const Color cs[4] = {c, c, c, c};
    fillQuad(q, cs, alpha);
}

// ---- text ----

void SdlCanvas::drawText(const Font* f, std::string_view text, double x, double y, const TextStyle& st) {
    if (!f || !f->ok() || text.empty() || skipDrawing() || st.scale <= 0) return;
    // Rasterise at the drawing scale rounded up to an eighth, so an animated scale reuses a
    // handful of textures, each drawn at most slightly reduced.
    const double raster = std::clamp(std::ceil(st.scale * 8 - 1e-9) / 8, 0.125, 8.0);
    const bool exact = std::fabs(raster - st.scale) < Epsilon;
    const auto& lines = text_->get(*f, scale_ * raster, text, st.wrapWidth, frame_);
    const double step = (st.lineDistance > 0 ? st.lineDistance : f->lineHeight()) * st.scale;
    const double height = step * static_cast<double>(lines.size());
    double top = y;
    if (st.valign == VAlign::Middle) top -= height / 2;
    if (st.valign == VAlign::Bottom) top -= height;

    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        if (!line.texture) continue;
        const double w = line.w * st.scale / raster, h = line.h * st.scale / raster;  // pixels
        double left = x * scale_;
        if (st.halign == HAlign::Center) left -= w / 2;
        if (st.halign == HAlign::Right) left -= w;
        double lineTop = (top + step * static_cast<double>(i)) * scale_;
        if (exact) {  // whole pixels keep unscaled glyphs sharp
            left = std::round(left);
            lineTop = std::round(lineTop);
        }
        TexturedDraw d;
        d.texture = line.texture;
        d.src = SDL_Rect{0, 0, line.w, line.h};
        d.dst = SDL_FRect{float(left), float(lineTop), float(w), float(h)};
        d.tint = st.color;
        d.alpha = st.alpha;
        drawTextured(d);
    }
}

size_t SdlCanvas::cachedTexts() const { return text_->size(); }
long long SdlCanvas::textRasterisations() const { return text_->rasterisations(); }

// ---- clipping ----

void SdlCanvas::pushClip(const Rect& r) {
    clips_.push_back(clips_.empty() ? r : intersect(clips_.back(), r));
    applyClip();
}

void SdlCanvas::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlCanvas::applyClip() {
    if (clips_.empty()) {
        clippedOut_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    const int l = int(std::lround(c.x * scale_)), t = int(std::lround(c.y * scale_));
    const int r = int(std::lround(c.right() * scale_)), b = int(std::lround(c.bottom() * scale_));
    clippedOut_ = r <= l || b <= t;
    if (clippedOut_) return;
    const SDL_Rect rect{l, t, r - l, b - t};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// ---- surfaces ----

SDL_Texture* SdlCanvas::currentTexture() const {
    if (target_ == NoSurface || targetMissing_) return nullptr;
    auto it = surfaces_.find(target_);
    return it == surfaces_.end() ? nullptr : it->second.texture;
}

void SdlCanvas::targetSize(int& w, int& h) const {
    auto it = surfaces_.find(target_);
    if (target_ != NoSurface && it != surfaces_.end()) {
        w = it->second.pw;
        h = it->second.ph;
    } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        w = pixelW_;
        h = pixelH_;
    }
}

void SdlCanvas::bindTarget(SDL_Texture* t) { SDL_SetRenderTarget(renderer_, t); }

SurfaceId SdlCanvas::createSurface(int w, int h) {
    const int pw = std::max(1, int(std::ceil(w * scale_ - 1e-6))), ph = std::max(1, int(std::ceil(h * scale_ - 1e-6)));
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pw, ph);
    if (!tex) {
        logOnce("surface", std::string("surface not created: ") + SDL_GetError());
        return NoSurface;
    }
    bindTarget(tex);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    bindTarget(currentTexture());
    applyClip();
    const SurfaceId id = nextSurface_++;
    surfaces_[id] = SurfaceData{tex, pw, ph};
    return id;
}

void SdlCanvas::freeSurface(SurfaceId id) {
    auto it = surfaces_.find(id);
    if (it == surfaces_.end()) return;
    if (target_ == id) resetTarget();
    SDL_DestroyTexture(it->second.texture);
    if (it->second.straight) SDL_DestroyTexture(it->second.straight);
    surfaces_.erase(it);
}

void SdlCanvas::setTarget(SurfaceId id) {
    if (target_ == NoSurface) screenClips_ = std::move(clips_);
    clips_.clear();
    target_ = id;
    auto it = surfaces_.find(id);
    targetMissing_ = it == surfaces_.end();
    if (targetMissing_) {
        // Drawing is dropped until resetTarget rather than landing on the screen.
        logOnce("target:" + std::to_string(id), "drawing into a missing surface " + std::to_string(id));
    } else {
        it->second.straightStale = true;
        bindTarget(it->second.texture);
    }
    applyClip();
}

void SdlCanvas::resetTarget() {
    if (target_ == NoSurface) return;
    target_ = NoSurface;
    targetMissing_ = false;
    bindTarget(nullptr);
    applyScreenViewport();
    clips_ = std::move(screenClips_);
    screenClips_.clear();
    applyClip();
}

void SdlCanvas::clear(Color c, double alpha) {
    if (targetMissing_) return;
    const Uint8 a = toByte(alpha);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (target_ == NoSurface)
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, a);
    else
        SDL_SetRenderDrawColor(renderer_, scaled(c.r, alpha), scaled(c.g, alpha), scaled(c.b, alpha), a);
    SDL_RenderClear(renderer_);
}

void SdlCanvas::drawSurface(SurfaceId id, double x, double y, double alpha) {
    auto it = surfaces_.find(id);
    if (it == surfaces_.end() || id == target_ || skipDrawing()) return;
    SurfaceData& s = it->second;
    TexturedDraw d;
    d.src = SDL_Rect{0, 0, s.pw, s.ph};
    d.dst = SDL_FRect{float(std::round(x * scale_)), float(std::round(y * scale_)), float(s.pw), float(s.ph)};
    d.alpha = alpha;
    if (blend_ != BlendMode::Normal) {
        d.texture = s.texture;  // only its alpha counts
    } else if (customBlend_) {
        d.texture = s.texture;
        d.premultiplied = true;
    } else {
        d.texture = straightCopy(s);
    }
    drawTextured(d);
}

std::vector<uint32_t> SdlCanvas::readTexture(SDL_Texture* target, int x, int y, int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    SDL_Texture* previous = currentTexture();
    if (target != previous) bindTarget(target);
    const SDL_Rect r{x, y, w, h};
    SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
    if (target != previous) bindTarget(previous);
    applyClip();
    return px;
}

// Software path of the surface blend: un-premultiplied, the ordinary blend composites it right.
SDL_Texture* SdlCanvas::straightCopy(SurfaceData& s) {
    if (s.straight && !s.straightStale) return s.straight;
    std::vector<uint32_t> px = readTexture(s.texture, 0, 0, s.pw, s.ph);
    for (uint32_t& p : px) {
        const uint32_t a = p >> 24;
        if (a == 0 || a == 255) continue;
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
    }
    if (!s.straight) {
        s.straight = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s.pw, s.ph);
        if (!s.straight) return nullptr;
    }
    SDL_UpdateTexture(s.straight, nullptr, px.data(), s.pw * 4);
    s.straightStale = false;
    return s.straight;
}

// Software path of the mask blend. The mask is drawn twice into a scratch target: its quad,
// opaque, to know which pixels it covers, then itself in black to get its alpha. The
// target's pixels under the quad are multiplied by that alpha, the others left alone.
void SdlCanvas::multiplyByMaskInSoftware(const SDL_FPoint* quad, const std::function<void()>& drawMaskBlack) {
    int tw = 0, th = 0;
    targetSize(tw, th);
    float minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, quad[i].x), maxX = std::max(maxX, quad[i].x);
        minY = std::min(minY, quad[i].y), maxY = std::max(maxY, quad[i].y);
    }
    int l = std::max(0, int(std::floor(minX))), t = std::max(0, int(std::floor(minY)));
    int r = std::min(tw, int(std::ceil(maxX))), b = std::min(th, int(std::ceil(maxY)));
    if (!clips_.empty()) {
        const Rect& c = clips_.back();
        l = std::max(l, int(std::lround(c.x * scale_))), t = std::max(t, int(std::lround(c.y * scale_)));
        r = std::min(r, int(std::lround(c.right() * scale_))), b = std::min(b, int(std::lround(c.bottom() * scale_)));
    }
    if (r <= l || b <= t) return;
    const int w = r - l, h = b - t;

    if (!scratch_ || scratchW_ != tw || scratchH_ != th) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
        scratchW_ = tw, scratchH_ = th;
        if (!scratch_) return;
    }
    SDL_Texture* target = currentTexture();
    auto drawOnScratch = [&](const std::function<void()>& draw) {
        bindTarget(scratch_);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        draw();
        return readTexture(scratch_, l, t, w, h);
    };
    const std::vector<uint32_t> covered = drawOnScratch([&] {
        static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = vertex(quad[i], Color::white(), 255);
        SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
    });
    const std::vector<uint32_t> mask = drawOnScratch(drawMaskBlack);
    std::vector<uint32_t> dst = readTexture(target, l, t, w, h);
    bindTarget(target);

    for (size_t i = 0; i < dst.size(); ++i) {
        if ((covered[i] >> 24) < 128) continue;
        const uint32_t ma = mask[i] >> 24, p = dst[i];
        auto mul = [ma](uint32_t c) { return (c * ma + 127) / 255; };
        dst[i] = (mul(p >> 24) << 24) | (mul((p >> 16) & 255) << 16) | (mul((p >> 8) & 255) << 8) | mul(p & 255);
    }
    if (SDL_Texture* patch = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h)) {
        SDL_UpdateTexture(patch, nullptr, dst.data(), w * 4);
        SDL_SetTextureBlendMode(patch, SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(renderer_, nullptr);
        const SDL_Rect box{l, t, w, h};
        SDL_RenderCopy(renderer_, patch, nullptr, &box);
        SDL_DestroyTexture(patch);
    }
    applyClip();
}

// ---- frames, loss, read-back ----

void SdlCanvas::beginFrame() {
    ++frame_;
    applyScreenViewport();
}

void SdlCanvas::setScreenOrigin(int x, int y) {
    originX_ = x;
    originY_ = y;
    applyScreenViewport();
}

void SdlCanvas::applyScreenViewport() {
    if (target_ != NoSurface) return;
    const SDL_Rect box{originX_, originY_, pixelW_, pixelH_};
    SDL_RenderSetViewport(renderer_, &box);
}

void SdlCanvas::endFrame() {
    if (frame_ % SweepFrames == 0) text_->evictUnusedBefore(frame_ - TextKeepFrames);
}

void SdlCanvas::destroyTextures() {
    for (auto& [id, s] : surfaces_) {
        SDL_DestroyTexture(s.texture);
        if (s.straight) SDL_DestroyTexture(s.straight);
    }
    surfaces_.clear();
    for (auto& [sprite, textures] : spriteTextures_) destroyAll(textures);
    spriteTextures_.clear();
    if (scratch_) SDL_DestroyTexture(scratch_);
    scratch_ = nullptr;
    if (text_) text_->clear();
}

void SdlCanvas::onTargetsReset() {
    resetTarget();
    destroyTextures();
}

PixelImage SdlCanvas::readPixels() {
    PixelImage img;
    SDL_Texture* previous = currentTexture();
    if (previous) bindTarget(nullptr);
    if (SDL_GetRendererOutputSize(renderer_, &img.width, &img.height) != 0) {
        img.width = pixelW_;
        img.height = pixelH_;
    }
    img.argb.resize(static_cast<size_t>(img.width) * img.height);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, img.argb.data(), img.width * 4);
    if (previous) bindTarget(previous);
    applyClip();
    return img;
}

PixelImage SdlCanvas::readSurfacePixels(SurfaceId id) {
    PixelImage img;
    auto it = surfaces_.find(id);
    if (it == surfaces_.end()) return img;
    img.width = it->second.pw;
    img.height = it->second.ph;
    img.argb = readTexture(it->second.texture, 0, 0, img.width, img.height);
    return img;
}

bool SdlCanvas::savePng(const std::string& path) {
    PixelImage img = readPixels();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.argb.data(), img.width, img.height, 32, img.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) logOnce("png:" + path, "screenshot not written: " + path + " (" + IMG_GetError() + ")");
    return ok;
}

}  // namespace engine
