#pragma once
// Sound effects by name ("click" plays content/sounds/click.wav). Every played name is
// recorded so that tests and the dump can see what was heard.
#include <map>
#include <string>
#include <vector>

namespace platform {

class Log;

class Audio {
public:
    virtual ~Audio() = default;
    virtual void play(const std::string& name) = 0;
    // Length of a loaded sound in seconds; 0 when unknown.
    virtual double lengthSeconds(const std::string& name) = 0;
    const std::vector<std::string>& played() const { return played_; }

protected:
    std::vector<std::string> played_;
};

// SDL_mixer; with `silent` (headless) it opens no device but still loads and measures.
class MixerAudio : public Audio {
public:
    MixerAudio(std::string soundsDir, Log& log, bool silent);
    ~MixerAudio() override;
    void play(const std::string& name) override;
    double lengthSeconds(const std::string& name) override;

private:
    struct Chunk;
    Chunk* load(const std::string& name);
    std::string dir_;
    Log& log_;
    bool open_ = false;
    std::map<std::string, Chunk*> chunks_;
};

class RecordingAudio : public Audio {
public:
    void play(const std::string& name) override { played_.push_back(name); }
    double lengthSeconds(const std::string& name) override {
        auto it = lengths.find(name);
        return it == lengths.end() ? 0.0 : it->second;
    }
    std::map<std::string, double> lengths;
};

}  // namespace platform
