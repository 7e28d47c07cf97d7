// The track reader on any text: it must not crash, a refusal names its line, and a track it
// accepts gives positions and directions anywhere along it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/Track.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<engine::Track> track = engine::Track::parse(text, &error);
    if (!track) {
        fuzzsupport::check(error.starts_with("line "));
        return 0;
    }
    fuzzsupport::check(!track->points().empty());
    fuzzsupport::check(track->length() >= 0);
    for (double f : {-1.5, 0.0, 0.25, 0.5, 0.999, 1.0, 2.75}) {
        track->position(f);
        const double d = track->direction(f);
        fuzzsupport::check(d >= 0 && d <= 360);
    }
    return 0;
}
