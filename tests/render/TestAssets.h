#pragma once
// Fonts and images for the render tests. Lato comes from the build's content folder, or from
// the system package while the content is not built yet.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace rendertest {

inline std::string fontsDir() {
    const std::filesystem::path built = std::filesystem::path(PELOMIRA_CONTENT_DIR) / "fonts";
    if (std::filesystem::exists(built / "Lato-Regular.ttf")) return built.string();
    return "/usr/share/fonts/truetype/lato";
}

inline std::string fontFile(const std::string& face) { return fontsDir() + "/" + face + ".ttf"; }

// A file in a test's temporary folder.
inline std::string fileIn(const testsupport::TempDir& dir, const std::string& name) {
    return (dir.path() / name).string();
}

// Writes a PNG of w x h ARGB pixels (row by row).
inline bool writePng(const std::string& file, int w, int h, std::vector<uint32_t> argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace rendertest
