#pragma once
// Base of emitters that spawn single particles at random intervals over an area centred on
// the object. A subclass supplies spawnParticle, which spawns one particle at
// (nextParticlePosX, nextParticlePosY).
#include "engine/Timer.h"
#include "base/GameObject.h"

namespace ui {

class CustomParticlesEmitter : public base::GameObject {
public:
    PELOMIRA_CLASS(CustomParticlesEmitter)

    void dumpFields(nlohmann::json& out) const override;

    void startEmitting();
    void stopEmitting();
    virtual void spawnParticle() {}

    bool emitting() const { return spawnTimer_.running(); }

    double Width = 0, Height = 0;
    double FrequencyMin = 0, FrequencyMax = 0;
    double FirstParticleSpawnDelay = 0;
    double nextParticlePosX = -1, nextParticlePosY = -1;
    bool firstParticleTriggered = false;

private:
    double randomDelay();
    void onSpawnTimer();
    engine::Timer spawnTimer_{this, [this] { onSpawnTimer(); }};
};

}  // namespace ui
