#include "ui/ConfettiShower.h"

#include <nlohmann/json.hpp>

#include "engine/SpriteStore.h"

namespace ui {

void ConfettiShower::create() {
    ParticleEffect::create();
    depth = settings_.depth;
    setUpParticleType();
    setUpEmitter();
    detectTimer_.start(TimeToDetectFirstParticles);
    if (settings_.emitterSeconds) {
        LifeTime = *settings_.emitterSeconds;
        lifeTimer_.start(LifeTime);
    }
}

void ConfettiShower::setUpParticleType() {
    engine::ParticleType& t = *fx;
    t.sprite = game().services.sprites->get(settings_.spriteName);
    t.randomFrame = true;  // each piece keeps one random frame
    t.animate = false;
    t.stretch = false;
    t.size = {0.8, 1, 0, 0};
    t.speed = {settings_.speedMin, settings_.speedMax, -0.19, 0};
    t.direction = {180, 359, 0, 0};
    t.gravity = 0.2;
    t.gravityDirection = 270;
    t.orientation = {0, 359, 1, 2};
    t.orientationRelative = true;
    const int lifeFrames = static_cast<int>(settings_.lifeSeconds * engine::FramesPerSecond);
    t.life = {lifeFrames, lifeFrames};
    t.alpha = currentSystemAlpha;
}

void ConfettiShower::setUpEmitter() {
    emitter = &pSystem->createEmitter();
    const double length = 1.5 * world().viewWidth;
    emitter->setRegion({x - length / 2, y, length, 0}, engine::EmitterShape::Line, engine::EmitterSpread::Gaussian);
    emitter->stream(fx, -settings_.framesPerParticle);
}

void ConfettiShower::destroyEmitter() {
    if (!emitter) return;
    pSystem->destroyEmitter(*emitter);
    emitter = nullptr;
}

void ConfettiShower::update(double dt) {
    ParticleEffect::update(dt);
    if (!alive()) return;
    if (effectSpawned && pSystem->count() == 0) destroyInstance();
}

void ConfettiShower::dumpFields(nlohmann::json& out) const {
    ParticleEffect::dumpFields(out);
    out["effectSpawned"] = effectSpawned;
    out["LifeTime"] = LifeTime;
    out["emitting"] = emitter ? 1 : 0;
}

}  // namespace ui
