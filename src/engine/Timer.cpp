#include "engine/Timer.h"

#include <algorithm>
#include <cmath>

#include "engine/Geometry.h"
#include "engine/Instance.h"
#include "engine/World.h"

namespace engine {

Timer::Timer(Instance* owner, std::function<void()> onFire) : owner_(owner), onFire_(std::move(onFire)) {
    owner_->timers_.push_back(this);
}

Timer::~Timer() { std::erase(owner_->timers_, this); }

void Timer::start(double seconds) {
    // Any positive time lasts at least one frame, so 0.01 s fires on the next frame.
    frames_ = std::max(1, static_cast<int>(std::lround(seconds * FramesPerSecond)));
    startedFrame_ = owner_->world_ ? owner_->world_->frame() : -1;
}

double Timer::remainingSeconds() const { return static_cast<double>(frames_) / FramesPerSecond; }

void Timer::tick(long long frame) {
    // A timer started during this frame's timer phase waits for the next frame.
    if (frames_ <= 0 || frame <= startedFrame_) return;
    if (--frames_ == 0 && onFire_) onFire_();
}

}  // namespace engine
