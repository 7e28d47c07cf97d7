#include "engine/Emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/ParticleSystem.h"
#include "platform/Random.h"

namespace engine {
namespace {

// A Gaussian spread puts the region's edge at three standard deviations.
constexpr double GaussianDeviations = 3;

}  // namespace

void Emitter::setRegion(const Rect& region, EmitterShape shape, EmitterSpread spread) {
    region_ = region;
    shape_ = shape;
    spread_ = spread;
}

void Emitter::burst(std::shared_ptr<const ParticleType> type, int n) { emit(type, n); }

void Emitter::stream(std::shared_ptr<const ParticleType> type, int n) {
    streamType_ = std::move(type);
    streamCount_ = n;
}

void Emitter::emitStream() {
    if (streaming()) emit(streamType_, streamCount_);
}

void Emitter::emit(const std::shared_ptr<const ParticleType>& type, int n) {
    if (!type) return;
    platform::Random& rng = system_.random();
    if (n < 0) n = rng.irandom(-n - 1) == 0 ? 1 : 0;
    for (int i = 0; i < n; ++i) {
        double u = spreadValue();
        double v = 0;
        if (shape_ == EmitterShape::Line) {
            v = u;
        } else {
            v = spreadValue();
            // Rejection keeps the spread's profile inside the ellipse.
            while (shape_ == EmitterShape::Ellipse && u * u + v * v > 1) {
                u = spreadValue();
                v = spreadValue();
            }
        }
        const double x = region_.x + region_.w * (u + 1) / 2;
        const double y = region_.y + region_.h * (v + 1) / 2;
        system_.spawn(type, x, y, 1);
    }
}

double Emitter::spreadValue() {
    platform::Random& rng = system_.random();
    if (spread_ == EmitterSpread::Uniform) return rng.range(-1, 1);
    double g = 0;
    do {
        g = rng.gaussian(0, 1 / GaussianDeviations);
    } while (std::fabs(g) > 1);
    if (spread_ == EmitterSpread::Gaussian) return g;
    return g >= 0 ? 1 - g : -1 - g;
}

}  // namespace engine
