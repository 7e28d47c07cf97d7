#include "platform/Storage.h"

#include <SDL.h>

namespace platform {

Storage Storage::desktop(const std::string& dataDirOverride, const std::string& contentDirOverride) {
    Storage s;
    if (!dataDirOverride.empty()) {
        s.privateDir = dataDirOverride;
    } else if (char* pref = SDL_GetPrefPath("Pelomira", "Pelomira")) {
        s.privateDir = pref;
        SDL_free(pref);
    } else {
        s.privateDir = std::filesystem::current_path() / "pelomira-data";
    }
    if (!contentDirOverride.empty()) {
        s.contentDir = contentDirOverride;
    } else if (char* base = SDL_GetBasePath()) {
        s.contentDir = std::filesystem::path(base) / "content";
        SDL_free(base);
    } else {
        s.contentDir = "content";
    }
    std::error_code ec;
    std::filesystem::create_directories(s.privateDir, ec);
    return s;
}

}  // namespace platform
