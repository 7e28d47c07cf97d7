#include "ui/CustomParticlesEmitter.h"

#include <nlohmann/json.hpp>

#include "platform/Random.h"

namespace ui {

double CustomParticlesEmitter::randomDelay() {
    return game().services.random->range(settings_.FrequencyMin, settings_.FrequencyMax);
}

void CustomParticlesEmitter::startEmitting() {
    if (spawnTimer_.running()) return;
    double delay;
    if (!firstParticleTriggered_) {
        delay = settings_.FirstParticleSpawnDelay;
        firstParticleTriggered_ = true;
    } else {
        delay = randomDelay();
    }
    spawnTimer_.start(delay);
}

void CustomParticlesEmitter::stopEmitting() { spawnTimer_.stop(); }

void CustomParticlesEmitter::onSpawnTimer() {
    platform::Random& random = *game().services.random;
    nextParticlePosX_ = random.range(x - settings_.Width / 2, x + settings_.Width / 2);
    nextParticlePosY_ = random.range(y - settings_.Height / 2, y + settings_.Height / 2);
    spawnParticle();
    if (alive()) spawnTimer_.start(randomDelay());
}

void CustomParticlesEmitter::dumpFields(nlohmann::json& out) const {
    out["emitting"] = emitting() ? 1 : 0;
    out["firstParticleTriggered"] = firstParticleTriggered_;
    out["nextParticlePosX"] = nextParticlePosX_;
    out["nextParticlePosY"] = nextParticlePosY_;
}

}  // namespace ui
