#include "platform/Log.h"

#include <SDL.h>

namespace platform {

void MemoryLog::line(std::string_view text) {
    if (echo_) SDL_Log("%.*s", static_cast<int>(text.size()), text.data());
    lines_.emplace_back(text);
    while (lines_.size() > capacity_) lines_.pop_front();
}

bool MemoryLog::contains(std::string_view needle) const {
    for (const auto& l : lines_)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace platform
