// The sprite manifest reader on any file: it must not crash or throw, and every sprite it
// keeps has a name, at least one frame and a positive size.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/SpriteStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzzsupport::scratchDir();
    {
        std::ofstream out(dir / "manifest.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    int logged = 0;
    engine::SpriteStore store([&](const std::string&) { ++logged; });
    const bool read = store.loadManifest(dir.string());
    for (const engine::Sprite* s : store.all()) {
        fuzzsupport::check(read && s && s->frames >= 1 && s->width > 0 && s->height > 0);
        fuzzsupport::check(store.get(s->name) == s);
    }
    return 0;
}
