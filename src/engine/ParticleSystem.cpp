#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Canvas.h"
#include "engine/Sprite.h"
#include "platform/Random.h"

namespace engine {
namespace {

// Frames of one wiggle swing and back.
constexpr double WigglePeriodFrames = 16;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }
double degrees(double radians) { return radians * 180 / std::numbers::pi; }
double wrapDegrees(double d) { return d - 360 * std::floor(d / 360); }

double drawValue(platform::Random& rng, const Varying& v) { return rng.range(v.min, v.max); }

}  // namespace

ParticleSystem::ParticleSystem(platform::Random& random) : random_(random) {}
ParticleSystem::~ParticleSystem() = default;

Emitter& ParticleSystem::createEmitter() {
    emitters_.push_back(std::unique_ptr<Emitter>(new Emitter(*this)));
    return *emitters_.back();
}

void ParticleSystem::destroyEmitter(Emitter& emitter) {
    std::erase_if(emitters_, [&](const std::unique_ptr<Emitter>& e) { return e.get() == &emitter; });
}

bool ParticleSystem::streaming() const {
    return std::any_of(emitters_.begin(), emitters_.end(), [](const auto& e) { return e->streaming(); });
}

void ParticleSystem::spawn(const std::shared_ptr<const ParticleType>& type, double x, double y, int n) {
    if (!type) return;
    if (n < 0) n = random_.irandom(-n - 1) == 0 ? 1 : 0;
    for (int i = 0; i < n; ++i) {
        const ParticleType& t = *type;
        Particle p;
        p.type = type;
        p.x = x;
        p.y = y;
        p.speed = std::max(0.0, drawValue(random_, t.speed));
        p.direction = drawValue(random_, t.direction);
        p.orientation = drawValue(random_, t.orientation);
        p.size = std::max(0.0, drawValue(random_, t.size));
        p.life = std::max(1, t.life.min + random_.irandom(t.life.max - t.life.min));
        const int frames = t.sprite ? std::max(1, t.sprite->frames) : 1;
        p.startFrame = t.randomFrame ? random_.irandom(frames - 1) : 0;
        p.wigglePhase = random_.range(0, 1);
        particles_.push_back(std::move(p));
    }
}

void ParticleSystem::update() {
    if (paused_) return;
    for (Particle& p : particles_)
        if (++p.age < p.life) step(p);
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    for (auto& e : emitters_) e->emitStream();
}

// Changes first, then the move, so this frame's speed and gravity already show.
void ParticleSystem::step(Particle& p) const {
    const ParticleType& t = *p.type;
    p.speed = std::max(0.0, p.speed + t.speed.increment);
    p.direction = wrapDegrees(p.direction + t.direction.increment);
    p.orientation += t.orientation.increment;
    p.size = std::max(0.0, p.size + t.size.increment);

    if (t.gravity != 0) {
        // Screen y grows downwards; directions are counter-clockwise.
        const double vx = std::cos(radians(p.direction)) * p.speed + std::cos(radians(t.gravityDirection)) * t.gravity;
        const double vy = std::sin(radians(p.direction)) * p.speed + std::sin(radians(t.gravityDirection)) * t.gravity;
        p.speed = std::hypot(vx, vy);
        if (p.speed > 0) p.direction = wrapDegrees(degrees(std::atan2(vy, vx)));
    }

    const double swing = std::sin(2 * std::numbers::pi * (p.age / WigglePeriodFrames + p.wigglePhase));
    const double speed = p.speed + t.speed.wiggle * swing;
    const double direction = radians(p.direction + t.direction.wiggle * swing);
    p.x += std::cos(direction) * speed;
    p.y -= std::sin(direction) * speed;
}

void ParticleSystem::draw(Canvas& canvas, double offsetX, double offsetY) const {
    for (const Particle& p : particles_) drawParticle(canvas, p, offsetX, offsetY);
}

void ParticleSystem::drawParticle(Canvas& canvas, const Particle& p, double offsetX, double offsetY) const {
    const ParticleType& t = *p.type;
    if (!t.sprite) return;
    const double lifeFraction = static_cast<double>(p.age) / p.life;
    SpriteStyle style;
    style.alpha = t.alpha.at(lifeFraction) * alpha;
    if (style.alpha <= 0) return;
    style.tint = t.color.at(lifeFraction);

    const double swing = std::sin(2 * std::numbers::pi * (p.age / WigglePeriodFrames + p.wigglePhase));
    const double size = std::max(0.0, p.size + t.size.wiggle * swing);
    style.xscale = t.xscale * size;
    style.yscale = t.yscale * size;
    style.angle = p.orientation + t.orientation.wiggle * swing + (t.orientationRelative ? p.direction : 0);

    const int frames = std::max(1, t.sprite->frames);
    int frame = p.startFrame;
    if (t.animate) frame = t.stretch ? p.age * frames / p.life : (p.startFrame + p.age) % frames;
    canvas.drawSprite(t.sprite, frame, p.x + offsetX, p.y + offsetY, style);
}

}  // namespace engine
