// The script reader on any text: it must not crash; a refusal names its line in a short
// message; an accepted script keeps every number inside the bounds the game runs with.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte chooses whether a last frame is given.
    const std::optional<long long> lastFrame = data[0] & 1 ? std::optional<long long>(data[0] * 1000LL) : std::nullopt;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    app::ScriptParse s = app::ParseScript(text, lastFrame);
    if (!s.ok()) {
        fuzzsupport::check(s.error.starts_with("line ") && s.error.size() < 400 && s.actions.empty());
        return 0;
    }
    double clock = 0;
    long long previous = 0;
    for (const auto& a : s.actions) {
        fuzzsupport::check(a.frame >= previous && a.frame <= app::MaxFrame + 1);
        previous = a.frame;
        fuzzsupport::check(std::fabs(a.x) <= app::MaxCoordinate && std::fabs(a.y) <= app::MaxCoordinate);
        fuzzsupport::check(a.seconds >= 0 && a.seconds <= app::MaxClockSeconds);
        clock += a.seconds;
        if (a.kind == app::ScriptAction::Screenshot || a.kind == app::ScriptAction::Dump)
            fuzzsupport::check(!a.file.empty() && (!lastFrame || a.frame <= *lastFrame));
    }
    fuzzsupport::check(clock <= app::MaxClockSeconds);
    return 0;
}
