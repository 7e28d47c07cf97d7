#pragma once
// A set of particles with their emitters. The owner calls update() once per frame (each
// particle steps one frame, then emitters stream) and draw() at its own depth. A paused
// system neither steps nor streams, so its particles stay in place and never expire, but
// it is still drawn.
//
//   auto fx = std::make_shared<ParticleType>();
//   fx->speed = {4, 6, -0.19, 0};
//   fx->gravity = 0.2;
//   fx->life = {360, 360};
//   Emitter& e = system.createEmitter();
//   e.setRegion(Rect::fromEdges(x - 540, y, x + 540, y), EmitterShape::Line, EmitterSpread::Gaussian);
//   e.stream(fx, -3);  // on average one particle every 3 frames
//   ...
//   fx->alpha = 0.5;   // every living particle of fx now draws at half alpha
#include <memory>
#include <vector>

#include "engine/Emitter.h"
#include "engine/ParticleType.h"

namespace platform {
class Random;
}

namespace engine {

class Canvas;

class ParticleSystem {
public:
    explicit ParticleSystem(platform::Random& random);
    ~ParticleSystem();
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    // The emitter lives until destroyEmitter() or the end of the system.
    Emitter& createEmitter();
    void destroyEmitter(Emitter& emitter);

    // n particles at (x, y); n < 0 is the classic chance of 1 in |n|.
    void spawn(const std::shared_ptr<const ParticleType>& type, double x, double y, int n = 1);

    void update();
    // Particles in creation order (newest on top), shifted by the offset.
    void draw(Canvas& canvas, double offsetX = 0, double offsetY = 0) const;

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool paused() const { return paused_; }

    int count() const { return static_cast<int>(particles_.size()); }
    // Removes the particles; emitters and their streams stay.
    void clear() { particles_.clear(); }
    bool streaming() const;
    // Nothing left to show and nothing more to come.
    bool drained() const { return particles_.empty() && !streaming(); }

    // Multiplies the alpha of every particle drawn.
    double alpha = 1;

private:
    friend class Emitter;

    struct Particle {
        std::shared_ptr<const ParticleType> type;
        double x = 0, y = 0;
        double speed = 0, direction = 0, orientation = 0, size = 1;
        int age = 0, life = 1;
        int startFrame = 0;
        double wigglePhase = 0;  // [0, 1): particles do not wiggle in step
    };

    void step(Particle& p) const;
    void drawParticle(Canvas& canvas, const Particle& p, double offsetX, double offsetY) const;
    platform::Random& random() { return random_; }

    platform::Random& random_;
    std::vector<Particle> particles_;
    std::vector<std::unique_ptr<Emitter>> emitters_;
    bool paused_ = false;
};

}  // namespace engine
