#include "engine/SpriteStore.h"

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// One manifest entry; nullptr when a field is missing or malformed.
std::unique_ptr<Sprite> spriteFromJson(const nlohmann::json& j, const std::filesystem::path& dir) {
    auto s = std::make_unique<Sprite>();
    s->name = j.at("name").get<std::string>();
    s->path = (dir / j.at("file").get<std::string>()).string();
    s->frames = j.value("frames", 1);
    s->width = j.at("width").get<int>();
    s->height = j.at("height").get<int>();
    if (j.contains("origin")) {
        const auto& o = j.at("origin");
        s->originX = o.at(0).get<double>();
        s->originY = o.at(1).get<double>();
    }
    if (j.contains("bbox")) {
        const auto& b = j.at("bbox");
        s->bbox = Rect::fromEdges(b.at(0).get<double>(), b.at(1).get<double>(), b.at(2).get<double>(),
                                  b.at(3).get<double>());
    } else {
        s->bbox = Rect{0, 0, static_cast<double>(s->width), static_cast<double>(s->height)};
    }
    if (s->frames < 1 || s->width <= 0 || s->height <= 0) return nullptr;
    return s;
}

}  // namespace

void SpriteStore::logOnce(const std::string& key, const std::string& text) const {
    if (reported_.insert(key).second && log_) log_(text);
}

bool SpriteStore::loadManifest(const std::string& spritesDir) {
    const std::filesystem::path dir(spritesDir);
    const std::string file = (dir / "manifest.json").string();
    std::ifstream in(file);
    if (!in) {
        logOnce(file, "sprite manifest missing: " + file);
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
        logOnce(file, "sprite manifest unreadable: " + file);
        return false;
    }
    for (const auto& entry : doc["sprites"]) {
        std::unique_ptr<Sprite> s;
        try {
            s = spriteFromJson(entry, dir);
        } catch (const nlohmann::json::exception&) {
        }
        if (!s) {
            logOnce(file + entry.dump(), "sprite manifest: bad entry " + entry.dump());
            continue;
        }
        std::string name = s->name;
        sprites_[name] = std::move(s);
    }
    return true;
}

const Sprite* SpriteStore::get(const std::string& name) const {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second.get();
    logOnce("sprite:" + name, "sprite missing: " + name);
    return nullptr;
}

std::vector<const Sprite*> SpriteStore::all() const {
    std::vector<const Sprite*> out;
    out.reserve(sprites_.size());
    for (const auto& [name, s] : sprites_) out.push_back(s.get());
    return out;
}

std::unique_ptr<Sprite> SpriteStore::loadImage(const std::string& path, double originX, double originY) const {
    SDL_Surface* img = IMG_Load(path.c_str());
    if (!img) {
        logOnce("image:" + path, "image unreadable: " + path + " (" + IMG_GetError() + ")");
        return nullptr;
    }
    auto s = std::make_unique<Sprite>();
    s->name = path;
    s->path = path;
    s->width = img->w;
    s->height = img->h;
    s->originX = originX;
    s->originY = originY;
    s->bbox = Rect{0, 0, static_cast<double>(img->w), static_cast<double>(img->h)};
    SDL_FreeSurface(img);
    return s;
}

}  // namespace engine
