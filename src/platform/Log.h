#pragma once
// Debug log: plain diagnostic lines. The SDL log forwards to SDL_Log; the memory log
// keeps lines for tests and for the state dump.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
public:
    virtual ~Log() = default;
    virtual void line(std::string_view text) = 0;
    // The most recent lines, oldest first (kept by every implementation for the dump).
    virtual std::vector<std::string> recent() const = 0;
};

// Keeps the last `capacity` lines in memory; optionally echoes them to SDL_Log.
class MemoryLog : public Log {
public:
    explicit MemoryLog(size_t capacity = 200, bool echoToSdl = false)
        : capacity_(capacity), echo_(echoToSdl) {}
    void line(std::string_view text) override;
    std::vector<std::string> recent() const override { return {lines_.begin(), lines_.end()}; }
    bool contains(std::string_view needle) const;
    void clear() { lines_.clear(); }

private:
    std::deque<std::string> lines_;
    size_t capacity_;
    bool echo_;
};

// The desktop log: every line to SDL_Log, the recent ones kept for the dump.
class SdlLog : public MemoryLog {
public:
    SdlLog() : MemoryLog(200, true) {}
};

}  // namespace platform
