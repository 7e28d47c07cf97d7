#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/Log.h"

namespace platform {

struct MixerAudio::Chunk {
    Mix_Chunk* chunk = nullptr;
    double seconds = 0;
};

namespace {

// Length from the WAV header, so it is known even when no device is open.
double wavSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    char hdr[12];
    if (!in.read(hdr, 12) || std::string(hdr, 4) != "RIFF" || std::string(hdr + 8, 4) != "WAVE") return 0;
    uint32_t byteRate = 0, dataSize = 0;
    char id[4];
    uint32_t size = 0;
    while (in.read(id, 4) && in.read(reinterpret_cast<char*>(&size), 4)) {
        std::string tag(id, 4);
        if (tag == "fmt ") {
            char fmt[16] = {};
            in.read(fmt, size < 16 ? size : 16);
            std::memcpy(&byteRate, fmt + 8, 4);
            if (size > 16) in.seekg(size - 16, std::ios::cur);
        } else if (tag == "data") {
            dataSize = size;
            break;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return byteRate ? static_cast<double>(dataSize) / byteRate : 0;
}

}  // namespace

MixerAudio::MixerAudio(std::string soundsDir, Log& log, bool silent) : dir_(std::move(soundsDir)), log_(log) {
    if (silent) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_.line(std::string("audio: no sound device: ") + Mix_GetError());
        return;
    }
    open_ = true;
}

MixerAudio::~MixerAudio() {
    for (auto& [name, c] : chunks_) {
        if (c && c->chunk) Mix_FreeChunk(c->chunk);
        delete c;
    }
    if (open_) Mix_CloseAudio();
}

MixerAudio::Chunk* MixerAudio::load(const std::string& name) {
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
    const std::string path = dir_ + "/" + name + ".wav";
    auto* c = new Chunk;
    c->seconds = wavSeconds(path);
    if (open_) c->chunk = Mix_LoadWAV(path.c_str());
    if (c->seconds == 0 && !c->chunk) log_.line("audio: missing sound " + path);
    chunks_[name] = c;
    return c;
}

void MixerAudio::play(const std::string& name) {
    played_.push_back(name);
    Chunk* c = load(name);
    if (c->chunk) Mix_PlayChannel(-1, c->chunk, 0);
}

double MixerAudio::lengthSeconds(const std::string& name) { return load(name)->seconds; }

}  // namespace platform
