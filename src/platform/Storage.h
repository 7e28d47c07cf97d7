#pragma once
// Where files live: the player's private folder (writable) and the content folder
// shipped beside the binary (read-only).
#include <filesystem>
#include <string>

namespace platform {

struct Storage {
    std::filesystem::path privateDir;
    std::filesystem::path contentDir;

    std::filesystem::path privatePath(const std::string& name) const { return privateDir / name; }
    std::filesystem::path contentPath(const std::string& name) const { return contentDir / name; }

    // Desktop defaults: SDL_GetPrefPath for the private folder, "content" beside the binary.
    // Empty overrides keep the default. Creates the private folder when missing.
    static Storage desktop(const std::string& dataDirOverride, const std::string& contentDirOverride);
};

}  // namespace platform
