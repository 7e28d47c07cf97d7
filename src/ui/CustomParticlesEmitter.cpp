#include "ui/CustomParticlesEmitter.h"

#include <nlohmann/json.hpp>

#include "platform/Random.h"

namespace ui {

double CustomParticlesEmitter::randomDelay() { return game().services.random->range(FrequencyMin, FrequencyMax); }

void CustomParticlesEmitter::startEmitting() {
    if (spawnTimer_.running()) return;
    double delay;
    if (!firstParticleTriggered) {
        delay = FirstParticleSpawnDelay;
        firstParticleTriggered = true;
    } else {
        delay = randomDelay();
    }
    spawnTimer_.start(delay);
}

void CustomParticlesEmitter::stopEmitting() { spawnTimer_.stop(); }

void CustomParticlesEmitter::onSpawnTimer() {
    platform::Random& random = *game().services.random;
    nextParticlePosX = random.range(x - Width / 2, x + Width / 2);
    nextParticlePosY = random.range(y - Height / 2, y + Height / 2);
    spawnParticle();
    if (alive()) spawnTimer_.start(randomDelay());
}

void CustomParticlesEmitter::dumpFields(nlohmann::json& out) const {
    out["emitting"] = emitting() ? 1 : 0;
    out["firstParticleTriggered"] = firstParticleTriggered;
    out["nextParticlePosX"] = nextParticlePosX;
    out["nextParticlePosY"] = nextParticlePosY;
}

}  // namespace ui
