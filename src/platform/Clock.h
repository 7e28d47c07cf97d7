#pragma once
// Local date and time. Dates are civil local times; `toUnix` counts seconds from
// 1970-01-01 00:00:00 of the same local calendar (no time zone is applied), which
// keeps adding hours, spans and comparisons exact and free of daylight-saving jumps.
#include <cstdint>
#include <string>

namespace platform {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    int64_t toUnix() const;
    static DateTime fromUnix(int64_t seconds);
    DateTime addSeconds(int64_t s) const { return fromUnix(toUnix() + s); }
    DateTime addHours(int64_t h) const { return addSeconds(h * 3600); }
    // Seconds from `other` to this (positive when this is later).
    int64_t secondsSince(const DateTime& other) const { return toUnix() - other.toUnix(); }
    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime& o) const { return toUnix() <=> o.toUnix(); }
    // "YYYY-MM-DD HH:MM:SS"
    std::string toString() const;
    // Accepts "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD"; false on anything else or an impossible date.
    static bool parse(const std::string& text, DateTime& out);
    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
    // Monotonic time in microseconds, for measuring gestures.
    virtual int64_t monotonicMicros() const = 0;
    // Called once per frame by the loop with the frame's elapsed seconds.
    virtual void advanceFrame(double /*dt*/) {}
};

// The machine's local clock.
class SystemClock : public Clock {
public:
    DateTime now() const override;
    int64_t monotonicMicros() const override;
};

// Starts at a given time and moves only with frames or when told; headless runs and tests.
class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime start = DateTime{2026, 1, 1, 12, 0, 0}) : start_(start.toUnix()) {}
    DateTime now() const override { return DateTime::fromUnix(start_ + static_cast<int64_t>(micros_ / 1000000)); }
    int64_t monotonicMicros() const override { return micros_; }
    void advanceFrame(double dt) override { micros_ += static_cast<int64_t>(dt * 1e6 + 0.5); }
    void advanceSeconds(double s) { micros_ += static_cast<int64_t>(s * 1e6 + 0.5); }
    void set(DateTime t) { start_ = t.toUnix(); micros_ = 0; }

private:
    int64_t start_;
    int64_t micros_ = 0;
};

}  // namespace platform
