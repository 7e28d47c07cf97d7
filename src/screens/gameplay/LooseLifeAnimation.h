#pragma once
// The short lost-life animation over a wrongly chosen answer: a heart that breaks while it
// grows from MinScale to MaxScale. It removes itself after its last image.
#include "base/GameObject.h"

namespace gameplay {

class LooseLifeAnimation : public base::GameObject {
public:
    PELOMIRA_CLASS(LooseLifeAnimation)

    void create() override;
    void update(double dt) override;
    void dumpFields(nlohmann::json& out) const override;

    double MinScale = 0.8;
    double MaxScale = 1.2;
    double ScaleAnimationSpeed = 0.85;
};

}  // namespace gameplay
