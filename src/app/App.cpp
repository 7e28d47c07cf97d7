#include "app/App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/Dump.h"
#include "app/Script.h"
#include "engine/FontStore.h"
#include "engine/SdlCanvas.h"
#include "engine/SpriteStore.h"
#include "platform/Ads.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "base/Game.h"
#include "app/Rooms.h"
#include "ui/ToolkitRoom.h"

namespace app {
namespace {

constexpr double DesignWidth = 720;
constexpr double MaxFrameTime = 0.1;  // a stall never makes animations jump further

config::PlatformKind platformFromName(const std::string& n) {
    if (n == "android") return config::PlatformKind::Android;
    if (n == "ios") return config::PlatformKind::IOS;
    if (n == "windows-phone") return config::PlatformKind::WindowsPhone;
    if (n == "tizen") return config::PlatformKind::Tizen;
    return config::PlatformKind::Desktop;
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool writeJson(const std::string& path, const nlohmann::json& j, platform::Log& log) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << j.dump(2) << "\n";
    if (!out) {
        log.line("dump: cannot write " + path);
        return false;
    }
    return true;
}

// The system clock, moved by scripted "clock +SECONDS" lines.
class ShiftedClock : public platform::Clock {
public:
    platform::DateTime now() const override { return system_.now().addSeconds(offset_); }
    int64_t monotonicMicros() const override { return system_.monotonicMicros(); }
    void shift(double s) { offset_ += static_cast<int64_t>(s); }

private:
    platform::SystemClock system_;
    int64_t offset_ = 0;
};

// Everything one run owns, torn down in reverse order.
class Runner {
public:
    explicit Runner(const Options& o) : opt_(o) {}
    int run();

private:
    bool initVideo();
    void makeServices();
    void setDisplay(int w, int h);
    void pollEvents();
    void applyScript(long long frame, bool afterDraw);
    void screenshot(const std::string& file);
    void mapPointer(double px, double py, double& x, double& y) const;

    const Options& opt_;
    platform::SdlLog log_;
    std::unique_ptr<platform::Dialogs> dialogs_;
    std::unique_ptr<platform::Clock> clock_;
    platform::ManualClock* manualClock_ = nullptr;
    ShiftedClock* shiftedClock_ = nullptr;
    std::unique_ptr<platform::Audio> audio_;
    std::unique_ptr<platform::UrlOpener> urls_;
    platform::Lifecycle lifecycle_;
    platform::Random random_;
    platform::LogAnalytics analytics_{&log_};
    platform::MemoryNotifications notifications_;
    platform::NoAds ads_;  // the desktop shows no adverts
    std::unique_ptr<engine::SpriteStore> sprites_;
    std::unique_ptr<engine::FontStore> fonts_;
    std::unique_ptr<base::Game> game_;

    SDL_Window* window_ = nullptr;
    SDL_Surface* headlessSurface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::SdlCanvas> canvas_;
    int pixelW_ = 480, pixelH_ = 854;      // the renderer's output
    int displayW_ = 0, displayH_ = 0;     // the display as last set

    std::vector<ScriptAction> script_;
    size_t scriptPos_ = 0;
    bool quit_ = false;
    bool backHeld_ = false;
};

bool Runner::initVideo() {
    if (opt_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // One pointer stream: mouse events (SDL makes them from touches too); no touch copies.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "best");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "pelomira: SDL_Init failed: %s\n", SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();
    return true;
}

void Runner::setDisplay(int w, int h) {
    const double viewH = DesignWidth * h / w;
    if (canvas_ && w == displayW_ && h == displayH_) return;
    displayW_ = w;
    displayH_ = h;
    canvas_.reset();  // its textures belong to the old renderer
    if (opt_.headless) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (headlessSurface_) SDL_FreeSurface(headlessSurface_);
        headlessSurface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(headlessSurface_);
        pixelW_ = w;
        pixelH_ = h;
    } else {
        if (!window_) {
            window_ = SDL_CreateWindow("Pelomira", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_ALLOW_HIGHDPI);
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                            SDL_RENDERER_TARGETTEXTURE);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        } else {
            SDL_SetWindowSize(window_, w, h);
        }
        SDL_GetRendererOutputSize(renderer_, &pixelW_, &pixelH_);
    }
    canvas_ = std::make_unique<engine::SdlCanvas>(renderer_, DesignWidth, viewH, pixelW_, pixelH_,
                                                  [this](const std::string& s) { log_.line(s); });
    if (game_) {
        game_->world.viewWidth = DesignWidth;
        game_->world.viewHeight = viewH;
    }
}

void Runner::makeServices() {
    if (opt_.headless)
        dialogs_ = std::make_unique<platform::RecordingDialogs>(&log_);
    else
        dialogs_ = std::make_unique<platform::SdlDialogs>(log_);
    if (opt_.headless || !opt_.clock.empty()) {
        platform::DateTime start = platform::SystemClock().now();
        if (!opt_.clock.empty()) platform::DateTime::parse(opt_.clock, start);
        auto c = std::make_unique<platform::ManualClock>(start);
        manualClock_ = c.get();
        clock_ = std::move(c);
    } else {
        auto c = std::make_unique<ShiftedClock>();
        shiftedClock_ = c.get();
        clock_ = std::move(c);
    }
    if (opt_.headless)
        urls_ = std::make_unique<platform::RecordingUrlOpener>();
    else
        urls_ = std::make_unique<platform::SdlUrlOpener>(log_);
}

void Runner::mapPointer(double px, double py, double& x, double& y) const {
    int ww = pixelW_, wh = pixelH_;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    x = px * game_->world.viewWidth / ww;
    y = py * game_->world.viewHeight / wh;
}

void Runner::pollEvents() {
    SDL_Event e;
    auto& world = game_->world;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    double x, y;
                    mapPointer(e.button.x, e.button.y, x, y);
                    world.queueInput({e.type == SDL_MOUSEBUTTONDOWN ? engine::InputEvent::Press
                                                                    : engine::InputEvent::Release,
                                      x, y});
                }
                break;
            case SDL_MOUSEMOTION: {
                double x, y;
                mapPointer(e.motion.x, e.motion.y, x, y);
                world.queueInput({engine::InputEvent::Move, x, y});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const SDL_Keycode k = e.key.keysym.sym;
                const bool typing = world.room() == "toolkit";
                if (k == SDLK_BACKSPACE && typing) {
                    if (e.type == SDL_KEYDOWN) ui::ToolkitRoom_Backspace(*game_);
                    break;
                }
                if (k != SDLK_ESCAPE && k != SDLK_AC_BACK && k != SDLK_BACKSPACE) break;
                if (e.type == SDL_KEYDOWN && !backHeld_) {
                    backHeld_ = true;
                    world.queueInput({engine::InputEvent::BackPress});
                } else if (e.type == SDL_KEYUP && backHeld_) {
                    backHeld_ = false;
                    world.queueInput({engine::InputEvent::BackRelease});
                }
                break;
            }
            case SDL_TEXTINPUT:
                if (world.room() == "toolkit") ui::ToolkitRoom_TypeText(*game_, e.text.text);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) lifecycle_.setPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) lifecycle_.setPaused(false);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                lifecycle_.setPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                lifecycle_.setPaused(false);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                if (canvas_) canvas_->onTargetsReset();
                break;
            default:
                break;
        }
    }
}

void Runner::screenshot(const std::string& file) {
    if (!canvas_ || !canvas_->savePng(file)) log_.line("screenshot: cannot write " + file);
}

// Actions due in `frame`: input and state before the step, files after the draw.
void Runner::applyScript(long long frame, bool afterDraw) {
    auto& world = game_->world;
    for (size_t i = scriptPos_; i < script_.size() && script_[i].frame <= frame; ++i) {
        const ScriptAction& a = script_[i];
        const bool fileAction = a.kind == ScriptAction::Screenshot || a.kind == ScriptAction::Dump ||
                                a.kind == ScriptAction::Quit;
        if (fileAction != afterDraw) continue;
        switch (a.kind) {
            case ScriptAction::Press: world.queueInput({engine::InputEvent::Press, a.x, a.y}); break;
            case ScriptAction::Move: world.queueInput({engine::InputEvent::Move, a.x, a.y}); break;
            case ScriptAction::Release: world.queueInput({engine::InputEvent::Release, a.x, a.y}); break;
            case ScriptAction::BackPress: world.queueInput({engine::InputEvent::BackPress}); break;
            case ScriptAction::BackRelease: world.queueInput({engine::InputEvent::BackRelease}); break;
            case ScriptAction::Pause: lifecycle_.setPaused(true); break;
            case ScriptAction::Resume: lifecycle_.setPaused(false); break;
            case ScriptAction::Clock:
                if (manualClock_) manualClock_->advanceSeconds(a.seconds);
                if (shiftedClock_) shiftedClock_->shift(a.seconds);
                break;
            case ScriptAction::Screenshot: screenshot(a.file); break;
            case ScriptAction::Dump: writeJson(a.file, DumpGame(*game_), log_); break;
            case ScriptAction::Quit: quit_ = true; break;
        }
    }
    if (afterDraw)
        while (scriptPos_ < script_.size() && script_[scriptPos_].frame <= frame) ++scriptPos_;
}

int Runner::run() {
    if (!opt_.script.empty()) {
        std::string text;
        if (!readFile(opt_.script, text)) {
            std::fprintf(stderr, "pelomira: cannot read script %s\n", opt_.script.c_str());
            return 2;
        }
        ScriptParse parsed = ParseScript(text);
        if (!parsed.ok()) {
            std::fprintf(stderr, "pelomira: script %s: %s\n", opt_.script.c_str(), parsed.error.c_str());
            return 2;
        }
        script_ = std::move(parsed.actions);
    }
    if (!initVideo()) return 1;
    makeServices();
    const platform::Storage storage = platform::Storage::desktop(opt_.dataDir, opt_.contentDir);
    audio_ = std::make_unique<platform::MixerAudio>((storage.contentDir / "sounds").string(), log_, opt_.headless);
    auto logFn = [this](const std::string& s) { log_.line(s); };
    sprites_ = std::make_unique<engine::SpriteStore>(logFn);
    sprites_->loadManifest((storage.contentDir / "sprites").string());
    fonts_ = std::make_unique<engine::FontStore>((storage.contentDir / "fonts").string(), logFn);

    // The desktop build is a phone-sized window whatever the screen; --display simulates others.
    const config::PlatformKind kind = platformFromName(opt_.platform);
    setDisplay(opt_.displayWidth, opt_.displayHeight);

    base::Services s;
    s.log = &log_;
    s.dialogs = dialogs_.get();
    s.clock = clock_.get();
    s.storage = storage;
    s.audio = audio_.get();
    s.urls = urls_.get();
    s.lifecycle = &lifecycle_;
    s.random = &random_;
    s.analytics = &analytics_;
    s.notifications = &notifications_;
    s.ads = &ads_;
    s.sprites = sprites_.get();
    s.fonts = fonts_.get();
    s.displayWidth = opt_.displayWidth;
    s.displayHeight = opt_.displayHeight;
    s.fixedSeed = opt_.seed;
    s.preloadTextures = [this] { canvas_->preload(*sprites_); };
    s.setDisplay = [this](int w, int h) { setDisplay(w, h); };
    game_ = std::make_unique<base::Game>(std::move(s), kind);
    game_->world.viewWidth = DesignWidth;
    game_->world.viewHeight = DesignWidth * pixelH_ / pixelW_;
    if (opt_.seed) random_.seed(*opt_.seed);

    app::RegisterRooms(*game_);
    ui::RegisterToolkitRoom(*game_);
    const std::string startRoom = opt_.room.empty() ? "loading" : opt_.room;
    if (!game_->world.hasRoom(startRoom)) {
        std::fprintf(stderr, "pelomira: no room named '%s'\n", startRoom.c_str());
        return 2;
    }
    log_.line("start: room " + startRoom + ", platform " + opt_.platform + ", data " + storage.privateDir.string());
    game_->world.startRoom(startRoom);
    if (!opt_.headless && startRoom == "toolkit") SDL_StartTextInput();

    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!quit_ && !game_->world.quitRequested) {
        double dt = 1.0 / 60;
        if (!opt_.headless) {
            const uint64_t now = SDL_GetPerformanceCounter();
            dt = std::clamp((now - last) / freq, 0.0, MaxFrameTime);
            last = now;
        }
        pollEvents();
        const long long frame = game_->world.frame() + 1;
        applyScript(frame, false);
        clock_->advanceFrame(dt);
        game_->world.step(dt);

        canvas_->beginFrame();
        canvas_->clear(engine::Color::white(), 1);
        game_->world.draw(*canvas_);
        canvas_->endFrame();
        if (!opt_.headless) SDL_RenderPresent(renderer_);
        for (const auto& [f, file] : opt_.screenshots)
            if (f == frame) screenshot(file);
        applyScript(frame, true);
        game_->world.endFrame();
        if (opt_.frames > 0 && frame >= opt_.frames) quit_ = true;
        if (!opt_.headless && !renderer_) SDL_Delay(16);
    }
    if (!opt_.dump.empty()) writeJson(opt_.dump, DumpGame(*game_), log_);

    game_.reset();
    canvas_.reset();
    audio_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (headlessSurface_) SDL_FreeSurface(headlessSurface_);
    if (window_) SDL_DestroyWindow(window_);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}

}  // namespace

int RunGame(const Options& options) {
    Runner runner(options);
    return runner.run();
}

}  // namespace app
