#pragma once
// A countdown timer owned by an instance, counted in frames (seconds x 60) and firing once.
// 0.01 s fires on the next frame. The world ticks it in the timer phase of each frame; it
// dies with its owner.
#include <functional>

namespace engine {

class Instance;

class Timer {
public:
    Timer(Instance* owner, std::function<void()> onFire);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void start(double seconds);
    void stop() { frames_ = 0; }
    bool running() const { return frames_ > 0; }
    int remainingFrames() const { return frames_; }
    double remainingSeconds() const;

    // Called by the world once per frame.
    void tick(long long frame);

private:
    Instance* owner_;
    std::function<void()> onFire_;
    int frames_ = 0;
    long long startedFrame_ = -1;
};

}  // namespace engine
