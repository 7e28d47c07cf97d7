#include "ui/ParticleEffect.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace ui {

void ParticleEffect::create() {
    GameObject::create();
    pSystem = std::make_unique<engine::ParticleSystem>(*game().services.random);
    fx = std::make_shared<engine::ParticleType>();
    fx->alpha = currentSystemAlpha;
}

void ParticleEffect::destroy() {
    pSystem.reset();
    fx.reset();
    GameObject::destroy();
}

void ParticleEffect::update(double dt) {
    GameObject::update(dt);
    if (pSystem) pSystem->update();
    if (playSystemDisappearAnimation) stepFadeOut(dt);
}

void ParticleEffect::stepFadeOut(double dt) {
    currentSystemAlpha = std::max(currentSystemAlpha - PSystemDisappearSpeed * dt, 0.0);
    if (engine::nearlyEqual(currentSystemAlpha, 0)) currentSystemAlpha = 0;
    if (fx) fx->alpha = currentSystemAlpha;
    if (currentSystemAlpha == 0) destroyInstance();
}

void ParticleEffect::draw(engine::Canvas& canvas) {
    if (pSystem) pSystem->draw(canvas);
}

void ParticleEffect::pause() {
    if (pSystem) pSystem->pause();
}

void ParticleEffect::resume() {
    if (pSystem) pSystem->resume();
}

void ParticleEffect::fadeOut() { playSystemDisappearAnimation = true; }

void ParticleEffect::dumpFields(nlohmann::json& out) const {
    out["particles"] = pSystem ? pSystem->count() : 0;
    out["paused"] = pSystem && pSystem->paused() ? 1 : 0;
    out["currentSystemAlpha"] = currentSystemAlpha;
    out["playSystemDisappearAnimation"] = playSystemDisappearAnimation;
}

}  // namespace ui
