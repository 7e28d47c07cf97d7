#pragma once
// A card of a cover flow. It sits on the carousel's track at `pathPosition` (a fraction of
// the track's length) and moves only when the carousel moves it. Draws its card image tinted
// in its colour with its title; subclasses override the hooks for their own behaviour.
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Track.h"
#include "base/GameObject.h"
#include "ui/Clickable.h"

namespace ui {

class CoverFlowPanel : public base::GameObject, public Clickable {
public:
    PELOMIRA_CLASS(CoverFlowPanel)

    void draw(engine::Canvas& canvas) override;
    void dumpFields(nlohmann::json& out) const override;

    // Hooks the carousel calls.
    // One frame of movement towards `targetPathPosition`: `movementAnimationSpeed` of the
    // track per frame, ending exactly on the target.
    virtual void moveTowardTarget();
    // Every frame from the new front's arrival in the middle until the animation ends.
    virtual void onArrivedAtFront() {}
    virtual void onFrontSettled() {}
    virtual void onLeaveFront() {}

    void setTrack(std::shared_ptr<const engine::Track> track);
    // Places the panel on the track (x and y follow).
    void setPathPosition(double position);
    double pathPosition() const { return pathPosition_; }
    bool atTarget() const { return engine::nearlyEqual(pathPosition_, targetPathPosition); }

    double targetPathPosition = 0.5;
    double movementAnimationSpeed = 0;
    double pathPositionOnMousePress = -1;

    // Look of the gallery's cards.
    std::string title;
    std::string subtitle;
    engine::Color color = engine::Color::white();
    int clicks = 0;
    double clickFlash = 0;  // 1 right after a click, fading

    void onClick() override;
    void update(double dt) override;

private:
    std::shared_ptr<const engine::Track> track_;
    double pathPosition_ = 0.5;
};

}  // namespace ui
