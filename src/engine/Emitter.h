#pragma once
// A region of a particle system that creates particles: at once (burst) or every frame
// while the system updates (stream). Counts follow the classic rule: n > 0 is n particles,
// n < 0 is one particle with a chance of 1 in |n| (on average one every |n| frames when
// streaming), 0 is none. Emitters belong to their system (ParticleSystem::createEmitter).
#include <memory>

#include "engine/Geometry.h"

namespace engine {

class ParticleSystem;
struct ParticleType;

enum class EmitterShape {
    Rectangle,
    Ellipse,
    Line,  // from the region's top-left to its bottom-right corner
};

// How positions spread over the region along each axis.
enum class EmitterSpread {
    Uniform,
    Gaussian,         // most near the centre; never outside the region
    InverseGaussian,  // most near the edges
};

class Emitter {
public:
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    void setRegion(const Rect& region, EmitterShape shape, EmitterSpread spread);
    const Rect& region() const { return region_; }

    void burst(std::shared_ptr<const ParticleType> type, int n);
    // Replaces the current stream; n = 0 stops it.
    void stream(std::shared_ptr<const ParticleType> type, int n);
    void stopStream() { stream(nullptr, 0); }
    bool streaming() const { return streamType_ && streamCount_ != 0; }
    int streamCount() const { return streamCount_; }

private:
    friend class ParticleSystem;
    explicit Emitter(ParticleSystem& system) : system_(system) {}

    // One frame of the stream, run by the system's update.
    void emitStream();
    void emit(const std::shared_ptr<const ParticleType>& type, int n);
    // A coordinate in [-1, 1] along one axis of the region.
    double spreadValue();

    ParticleSystem& system_;
    Rect region_;
    EmitterShape shape_ = EmitterShape::Rectangle;
    EmitterSpread spread_ = EmitterSpread::Uniform;
    std::shared_ptr<const ParticleType> streamType_;
    int streamCount_ = 0;
};

}  // namespace engine
