#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "config/Config.h"
#include "platform/Clock.h"

namespace app {

namespace {

std::string PlatformList() {
    std::string out;
    for (const auto& [kind, name] : config::PlatformNames) out += (out.empty() ? "" : ", ") + std::string(name);
    return out;
}

}  // namespace

int ParseOptions(int argc, char** argv, Options& o) {
    CLI::App cli{"Pelomira: a quiz game about celebrities"};
    std::string display, seed;
    std::vector<std::string> shots;
    std::string play;
    cli.add_flag("--headless", o.headless, "No window: SDL's offscreen driver, exact 1/60 s frames");
    cli.add_option("--frames", o.frames, "Quit after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--platform", o.platform, "Platform rules to simulate")
        ->check([](const std::string& name) {
            return config::PlatformFromName(name) ? std::string() : "not one of " + PlatformList();
        });
    cli.add_option("--display", display, "Display size in pixels, WxH");
    cli.add_option("--data-dir", o.dataDir, "The player's private folder");
    cli.add_option("--content-dir", o.contentDir, "The game's content folder");
    cli.add_option("--seed", seed, "Fixed random seed");
    cli.add_option("--clock", o.clock, "Start the clock at \"YYYY-MM-DD HH:MM:SS\"; it then moves with frames");
    cli.add_option("--room", o.room, "Start in a named room (test and gallery rooms)");
    cli.add_option("--screenshot", shots, "FRAME:FILE.png, repeatable");
    cli.add_option("--script", o.script, "Timed input script");
    cli.add_option("--dump", o.dump, "Write the state as JSON at exit");
    cli.add_option("--play", play, "Open level L of world W at once, with full lives: W:L");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    auto fail = [](const std::string& msg) {
        std::fprintf(stderr, "pelomira: %s\n", msg.c_str());
        return 2;
    };
    if (!display.empty()) {
        int w = 0, h = 0;
        char tail = 0;
        if (std::sscanf(display.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192)
            return fail("--display takes WxH, for example 480x854");
        o.displayWidth = w;
        o.displayHeight = h;
        o.displayGiven = true;
    }
    if (!seed.empty()) {
        uint32_t v = 0;
        auto [p, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), v);
        if (ec != std::errc() || p != seed.data() + seed.size()) return fail("--seed takes a whole number");
        o.seed = v;
    }
    if (!o.clock.empty()) {
        platform::DateTime t;
        if (!platform::DateTime::parse(o.clock, t)) return fail("--clock takes \"YYYY-MM-DD HH:MM:SS\"");
    }
    for (const auto& s : shots) {
        auto colon = s.find(':');
        long long frame = -1;
        if (colon == std::string::npos ||
            std::from_chars(s.data(), s.data() + colon, frame).ptr != s.data() + colon || frame < 0 ||
            colon + 1 >= s.size())
            return fail("--screenshot takes FRAME:FILE.png, got '" + s + "'");
        o.screenshots.emplace_back(frame, s.substr(colon + 1));
    }
    if (!play.empty()) {
        int w = 0, l = 0;
        char tail = 0;
        if (std::sscanf(play.c_str(), "%d:%d%c", &w, &l, &tail) != 2 || w < 1 || l < 1)
            return fail("--play takes WORLD:LEVEL, for example 1:5");
        o.play = {w, l};
    }
    return -1;
}

}  // namespace app
