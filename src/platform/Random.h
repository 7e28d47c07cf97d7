#pragma once
#include <cstdint>
#include <random>
#include <vector>

namespace platform {

// The game's random generator: seeded from the clock, or fixed.
class Random {
public:
    static constexpr uint32_t FixedSeed = 1;  // the "runtime's fixed seed"
    Random() : engine_(FixedSeed) {}
    void seed(uint32_t s) { engine_.seed(s); }
    // Integer in [0, n].
    int irandom(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n)(engine_); }
    // Real in [lo, hi).
    double range(double lo, double hi) {
        return hi <= lo ? lo : std::uniform_real_distribution<double>(lo, hi)(engine_);
    }
    double gaussian(double mean, double sd) { return std::normal_distribution<double>(mean, sd)(engine_); }
    template <class T>
    void shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(irandom(int(i) - 1))]);
    }
    std::mt19937& engine() { return engine_; }

private:
    std::mt19937 engine_;
};

}  // namespace platform
