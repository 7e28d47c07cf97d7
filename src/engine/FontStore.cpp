#include "engine/FontStore.h"

#include <filesystem>

namespace engine {

const Font* FontStore::get(const std::string& face, double size) const {
    const auto key = std::make_pair(face, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();

    const std::string file = (std::filesystem::path(dir_) / (face + ".ttf")).string();
    auto font = std::make_unique<Font>(face, file, size);
    if (!font->ok()) {
        font.reset();
        if (reported_.insert(face).second && log_) log_("font missing or unreadable: " + file);
    }
    // A missing face is remembered as null so it is not retried every frame.
    return fonts_.emplace(key, std::move(font)).first->second.get();
}

}  // namespace engine
