// A frame of 200 instances drawing sprites and labels: through the runtime into the
// recording canvas, through the runtime into the SDL canvas (software renderer, off-screen,
// 480 x 854 pixels for a 720 x 1281 view), and the same draw list sent straight to SDL with
// no runtime, the floor the SDL figure is compared with.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/Font.h"
#include "engine/Instance.h"
#include "engine/RecordingCanvas.h"
#include "engine/SdlCanvas.h"
#include "engine/Sprite.h"
#include "engine/World.h"

namespace {

constexpr int Instances = 200;
constexpr int PixelW = 480, PixelH = 854;
constexpr double ViewW = 720, ViewH = 1281;
constexpr int Frame = 64, Frames = 4;

std::string latoRegular() {
    const std::filesystem::path built = std::filesystem::path(PELOMIRA_CONTENT_DIR) / "fonts" / "Lato-Regular.ttf";
    return std::filesystem::exists(built) ? built.string() : "/usr/share/fonts/truetype/lato/Lato-Regular.ttf";
}

// A four-frame strip of soft discs, written once to a temporary file.
struct Assets {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pelomira_bench_" + std::to_string(getpid()));
    engine::Sprite sprite;
    engine::Font font{"Lato-Regular", latoRegular(), 28};

    Assets() {
        std::filesystem::create_directories(dir);
        std::vector<uint32_t> px(Frame * Frames * Frame);
        for (int y = 0; y < Frame; ++y)
            for (int x = 0; x < Frame * Frames; ++x) {
                const double dx = x % Frame - 31.5, dy = y - 31.5, d = std::sqrt(dx * dx + dy * dy);
                const uint32_t a = d > 31 ? 0 : d > 27 ? uint32_t((31 - d) / 4 * 255) : 255;
                px[y * Frame * Frames + x] = (a << 24) | (0x40u * (x / Frame) << 16) | 0x8050u;
            }
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), Frame * Frames, Frame, 32, Frame * Frames * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(s, (dir / "disc.png").string().c_str());
        SDL_FreeSurface(s);
        sprite = engine::Sprite{"disc", (dir / "disc.png").string(), Frames, Frame, Frame, 32, 32, {0, 0, 64, 64}};
    }
    ~Assets() { std::filesystem::remove_all(dir); }
};

Assets& assets() {
    static Assets a;
    return a;
}

std::string labelOf(int i) { return "Poziom " + std::to_string(i + 1); }
double xOf(int i) { return 36 + (i % 10) * 72; }
double yOf(int i) { return 40 + (i / 10) * 62; }

// A level button: its sprite (default draw) and, on every other one, a label.
class Tile : public engine::Instance {
public:
    PELOMIRA_CLASS(Tile)
    void draw(engine::Canvas& c) override {
        Instance::draw(c);
        if (!label_.empty())
            c.drawText(font_, label_, x, y + 20, {engine::HAlign::Center, engine::VAlign::Top, engine::Color::white(), alpha});
    }

    const engine::Font* font_ = nullptr;
    std::string label_;
};

void populate(engine::World& world) {
    for (int i = 0; i < Instances; ++i) {
        world.create<Tile>(xOf(i), yOf(i), [&](Tile& t) {
            t.font_ = &assets().font;
            t.label_ = i % 2 ? labelOf(i) : std::string();
            t.sprite = &assets().sprite;
            t.imageIndex = i % Frames;
            t.xscale = t.yscale = 0.8;
            t.alpha = 0.9;
            t.depth = i % 7;
        });
    }
    world.endFrame();
}

void BM_FrameRecordingCanvas(benchmark::State& state) {
    engine::World world;
    populate(world);
    engine::RecordingCanvas canvas;
    for (auto _ : state) {
        canvas.reset();
        world.step(1.0 / 60);
        world.draw(canvas);
        world.endFrame();
        benchmark::DoNotOptimize(canvas.calls().data());
    }
}
BENCHMARK(BM_FrameRecordingCanvas)->Unit(benchmark::kMicrosecond);

void BM_FrameSdlCanvas(benchmark::State& state) {
    engine::World world;
    populate(world);
    auto canvas = engine::SdlCanvas::createOffscreen(PixelW, PixelH, ViewW, ViewH);
    for (auto _ : state) {
        canvas->beginFrame();
        canvas->clear({30, 40, 90}, 1);
        world.step(1.0 / 60);
        world.draw(*canvas);
        world.endFrame();
        canvas->endFrame();
        SDL_RenderFlush(canvas->renderer());
    }
    state.counters["text_renders"] = double(canvas->textRasterisations());
}
BENCHMARK(BM_FrameSdlCanvas)->Unit(benchmark::kMicrosecond);

// The same pixels with SDL alone: textures made up front, one copy per sprite and label.
void BM_FrameSdlFloor(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, PixelW, PixelH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    const double scale = PixelW / ViewW;
    SDL_Texture* disc = IMG_LoadTexture(r, assets().sprite.path.c_str());
    SDL_SetTextureBlendMode(disc, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(disc, SDL_ScaleModeLinear);
    auto* ttf = static_cast<TTF_Font*>(assets().font.ttfAt(scale));

    struct Item {
        SDL_Texture* tex;
        SDL_Rect src;
        SDL_FRect dst;
        bool owned;
    };
    std::vector<Item> sprites, labels;
    for (int i = 0; i < Instances; ++i) {
        const float size = float(Frame * 0.8 * scale);
        sprites.push_back({disc, {(i % Frames) * Frame, 0, Frame, Frame},
                           {float((xOf(i) - 32 * 0.8) * scale), float((yOf(i) - 32 * 0.8) * scale), size, size}, false});
        if (i % 2 == 0) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(ttf, labelOf(i).c_str(), {255, 255, 255, 255});
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        labels.push_back({t, {0, 0, s->w, s->h},
                          {float(std::round(xOf(i) * scale - s->w / 2.0)), float(std::round((yOf(i) + 20) * scale)),
                           float(s->w), float(s->h)}, true});
        SDL_FreeSurface(s);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 30, 40, 90, 255);
        SDL_RenderClear(r);
        for (size_t i = 0; i < sprites.size(); ++i) {
            SDL_SetTextureAlphaMod(sprites[i].tex, 230);
            SDL_RenderCopyExF(r, sprites[i].tex, &sprites[i].src, &sprites[i].dst, 0, nullptr, SDL_FLIP_NONE);
            if (i % 2) {
                const Item& l = labels[i / 2];
                SDL_SetTextureAlphaMod(l.tex, 230);
                SDL_RenderCopyF(r, l.tex, &l.src, &l.dst);
            }
        }
        SDL_RenderFlush(r);
    }
    for (Item& l : labels) SDL_DestroyTexture(l.tex);
    SDL_DestroyTexture(disc);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_FrameSdlFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
