#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Geometry.h"
#include "engine/Instance.h"

namespace engine {

namespace {

double Eased(Ease ease, double t) {
    switch (ease) {
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutSine: return 0.5 - 0.5 * std::cos(std::numbers::pi * t);
        case Ease::Linear: break;
    }
    return t;
}

}  // namespace

Tween::Tween(Instance* owner, double& value, Stepping stepping) : owner_(owner), value_(value) {
    if (stepping == Stepping::ByWorld) owner_->tweens_.push_back(this);
}

Tween::~Tween() { std::erase(owner_->tweens_, this); }

void Tween::toAtSpeed(double target, double speed, std::function<void()> onEnd, double tolerance) {
    running_ = true;
    timed_ = false;
    target_ = target;
    speed_ = std::fabs(speed);
    tolerance_ = tolerance;
    braking_ = false;
    tossing_ = false;
    scaling_ = false;
    arrive_ = Arrive::AfterMove;
    onEnd_ = std::move(onEnd);
}

void Tween::toss(double rest, Toss toss, std::function<void()> onEnd, double tolerance) {
    toAtSpeed(rest, 0, std::move(onEnd), tolerance);
    tossing_ = true;
    toss_ = toss;
    speed_ = toss.speed;
}

void Tween::toBraking(double target, Brake brake, std::function<void()> onEnd, double tolerance, Arrive arrive) {
    toAtSpeed(target, brake.startSpeed, std::move(onEnd), tolerance);
    braking_ = true;
    brake_ = brake;
    arrive_ = arrive;
    direction_ = value_ < target ? 1 : -1;
}

void Tween::toByFactor(double target, double factor, std::function<void()> onEnd, double tolerance) {
    toAtSpeed(target, 0, std::move(onEnd), tolerance);
    scaling_ = true;
    factor_ = factor;
    direction_ = value_ * (factor - 1) >= 0 ? 1 : -1;
}

bool Tween::arrived() const {
    if (std::fabs(value_ - target_) <= tolerance_) return true;
    const bool mayPass = scaling_ || (braking_ && brake_.mayPass);
    return mayPass && (target_ - value_) * direction_ < 0;
}

void Tween::toOver(double target, double seconds, Ease ease, std::function<void()> onEnd) {
    running_ = true;
    timed_ = true;
    target_ = target;
    from_ = value_;
    elapsed_ = 0;
    frames_ = std::max(1, static_cast<int>(std::lround(seconds * FramesPerSecond)));
    ease_ = ease;
    tolerance_ = 0;
    braking_ = false;
    tossing_ = false;
    scaling_ = false;
    onEnd_ = std::move(onEnd);
}

void Tween::step(double dt) {
    if (!running_) return;
    if (timed_) {
        if (++elapsed_ >= frames_) return arrive();
        value_ = from_ + (target_ - from_) * Eased(ease_, static_cast<double>(elapsed_) / frames_);
        if (onStep_) onStep_();
        return;
    }
    if (tossing_) return stepToss(dt);
    if (scaling_) {
        value_ *= factor_;
        if (arrived()) return arrive();
        if (onStep_) onStep_();
        return;
    }
    if (arrive_ == Arrive::BeforeMove && arrived()) return arrive();
    const double move = speed_ * dt;
    if (braking_ && brake_.mayPass)
        value_ += direction_ * move;
    else
        value_ = value_ < target_ ? std::min(value_ + move, target_) : std::max(value_ - move, target_);
    if (braking_)
        speed_ = std::min(brake_.maxSpeed, std::fabs(brake_.perUnitLeft) * (std::fabs(target_ - value_) + brake_.shift));
    if (arrive_ == Arrive::AfterMove && arrived()) return arrive();
    if (onStep_) onStep_();
}

void Tween::stepToss(double dt) {
    const double move = speed_ * dt;
    if (toss_.direction < 0)
        value_ = std::max(std::min(value_ - move, target_), target_ - toss_.reach);
    else
        value_ = std::min(std::max(value_ + move, target_), target_ + toss_.reach);
    speed_ -= toss_.slowdown;
    if (std::fabs(value_ - target_) <= tolerance_) return arrive();
    if (onStep_) onStep_();
}

void Tween::arrive() {
    value_ = target_;
    running_ = false;
    if (onStep_) onStep_();
    // Moved out first: the action may start this tween again with a new one.
    auto onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    if (onEnd) onEnd();
}

}  // namespace engine
