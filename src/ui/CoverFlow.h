#pragma once
// A carousel of panels along a track: one front panel in the middle (0.5), the panels before
// it stacked towards the track's start, those after it towards its end. Dragging sideways
// moves everything with parallax; on release the neighbour on the side the pointer moved to
// comes to the front. A tap on the front panel clicks it. The carousel's own area is its
// `hitRect`, set by the owner.
#include <deque>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Track.h"
#include "base/GameObject.h"
#include "ui/CoverFlowPanel.h"

namespace ui {

class CoverFlow : public base::GameObject {
public:
    PELOMIRA_CLASS(CoverFlow)

    void update(double dt) override;
    void draw(engine::Canvas& canvas) override;
    void onPressed(const engine::Pointer& p) override;
    void onHeld(const engine::Pointer& p) override;
    void onReleased(const engine::Pointer& p) override;
    void onPointerLeft(const engine::Pointer& p) override;
    void dumpFields(nlohmann::json& out) const override;

    void layoutPanels();
    void dragStack(std::deque<engine::Ref<CoverFlowPanel>>& stack);
    void handleRelease(const engine::Pointer& p);
    void selectNewFront();
    void applyDepths();
    void updatePanelsLook();
    void updatePanelLook(CoverFlowPanel& panel);

    static constexpr double ClickDistance = 15;

    std::vector<engine::Ref<CoverFlowPanel>> panels;
    int initialFrontPanelId = 0;
    double FrontPanelGap = 0.3;
    int FrontPanelDepth = 0;
    double FrontPanelMovementSpeed = 0.0004;
    double FirstStackPanelMovementSpeed = 0.00015;
    double LastStackPanelMovementSpeed = 0.00006;
    double NewFrontPanelMovementSpeed = 0.0003;
    double MovementAnimationPanelSpeedMultiplayer = 40;
    double MinScale = 0.1, MaxScale = 1;
    double MinAlpha = 0.4, MaxAlpha = 1;
    std::deque<engine::Ref<CoverFlowPanel>> panelsStackLeft, panelsStackRight;
    engine::Ref<CoverFlowPanel> frontPanel, previousFrontPanel;
    double distanceBetweenPanelsInStacks = -1;
    double panelsScaleDiff = -1, panelsAlphaDiff = -1;
    double mousePressPosX = -1, mouseDistanceX = -1;
    bool playPanelsMovementAnimation = false;
    bool blockSteering = false;
    bool DrawComponentTest = false;

    // The track every panel follows; set before layoutPanels.
    std::shared_ptr<const engine::Track> track;

private:
    CoverFlowPanel* panel(engine::Ref<CoverFlowPanel> r) const { return world().get(r); }
    void stepAnimation();
    void setStackTargets(std::deque<engine::Ref<CoverFlowPanel>>& stack, double start, double direction);
    void restorePressPositions();
    bool laidOut_ = false;
    bool pressInProgress_ = false;
};

}  // namespace ui
