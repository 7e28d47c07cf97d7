#pragma once
// Fonts by face and size, opened on first use from the content's fonts folder
// (content/fonts/<face>.ttf, e.g. "Lato-Bold"). A missing face is logged once and gives
// nullptr.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/Font.h"

namespace engine {

class FontStore {
public:
    using LogFn = std::function<void(const std::string&)>;
    FontStore(std::string fontsDir, LogFn log = {}) : dir_(std::move(fontsDir)), log_(std::move(log)) {}
    const Font* get(const std::string& face, double size) const;

private:
    std::string dir_;
    LogFn log_;
    mutable std::map<std::pair<std::string, double>, std::unique_ptr<Font>> fonts_;
    mutable std::set<std::string> reported_;
};

}  // namespace engine
