#include "ui/CoverFlow.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Canvas.h"

namespace ui {

void CoverFlow::layoutPanels() {
    panelsStackLeft.clear();
    panelsStackRight.clear();
    frontPanel.reset();
    previousFrontPanel.reset();
    const int n = static_cast<int>(panels.size());
    if (n == 0) return;
    const int f = std::clamp(initialFrontPanelId, 0, n - 1);
    const double stackWidth = (1 - 2 * FrontPanelGap) / 2;
    // A single panel has no stacks, so no distance between stack neighbours.
    distanceBetweenPanelsInStacks = n > 1 ? stackWidth / (n - 1) : 0;

    auto place = [&](int index, double position, int depthValue) {
        CoverFlowPanel* p = panel(panels[index]);
        if (!p) return;
        p->setTrack(track);
        p->setPathPosition(position);
        p->targetPathPosition = position;
        p->movementAnimationSpeed = 0;
        p->depth = depthValue;
    };
    frontPanel = panels[f];
    place(f, 0.5, FrontPanelDepth);
    for (int k = 0, i = f - 1; i >= 0; ++k, --i) {
        panelsStackLeft.push_back(panels[i]);
        place(i, 0.5 - FrontPanelGap - k * distanceBetweenPanelsInStacks, k + 1);
    }
    for (int k = 0, i = f + 1; i < n; ++k, ++i) {
        panelsStackRight.push_back(panels[i]);
        place(i, 0.5 + FrontPanelGap + k * distanceBetweenPanelsInStacks, k + 1);
    }
    panelsScaleDiff = MaxScale - MinScale;
    panelsAlphaDiff = MaxAlpha - MinAlpha;
    laidOut_ = true;
    updatePanelsLook();
}

void CoverFlow::updatePanelLook(CoverFlowPanel& p) {
    const double pos = p.pathPosition();
    const double t = pos <= 0.5 ? 2 * pos : 2 * (1 - pos);
    p.xscale = p.yscale = MinScale + panelsScaleDiff * t;
    p.alpha = MinAlpha + panelsAlphaDiff * t;
}

void CoverFlow::updatePanelsLook() {
    if (!laidOut_) return;
    for (auto* stack : {&panelsStackLeft, &panelsStackRight})
        for (auto r : *stack)
            if (CoverFlowPanel* p = panel(r)) updatePanelLook(*p);
    if (CoverFlowPanel* p = panel(frontPanel)) updatePanelLook(*p);
}

void CoverFlow::onPressed(const engine::Pointer& p) {
    GameObject::onPressed(p);
    if (playPanelsMovementAnimation || blockSteering) return;
    pressInProgress_ = true;
    mousePressPosX = p.x;
    mouseDistanceX = 0;
    for (auto r : panels)
        if (CoverFlowPanel* panelObj = panel(r)) panelObj->pathPositionOnMousePress = panelObj->pathPosition();
}

void CoverFlow::onHeld(const engine::Pointer& p) {
    GameObject::onHeld(p);
    if (playPanelsMovementAnimation || !pressInProgress_) return;
    mouseDistanceX = p.x - mousePressPosX;
    CoverFlowPanel* front = panel(frontPanel);
    if (!front || front->pathPositionOnMousePress == -1) return;
    dragStack(panelsStackLeft);
    dragStack(panelsStackRight);
    front->setPathPosition(std::clamp(front->pathPositionOnMousePress + mouseDistanceX * FrontPanelMovementSpeed, 0.0, 1.0));
}

void CoverFlow::dragStack(std::deque<engine::Ref<CoverFlowPanel>>& stack) {
    const size_t s = stack.size();
    for (size_t i = 0; i < s; ++i) {
        CoverFlowPanel* p = panel(stack[i]);
        if (!p) continue;
        const double speed = s == 1 ? FirstStackPanelMovementSpeed
                                    : FirstStackPanelMovementSpeed -
                                          i * (FirstStackPanelMovementSpeed - LastStackPanelMovementSpeed) / (s - 1);
        p->setPathPosition(std::clamp(p->pathPositionOnMousePress + mouseDistanceX * speed, 0.01, 0.99));
    }
}

void CoverFlow::onReleased(const engine::Pointer& p) {
    GameObject::onReleased(p);
    if (playPanelsMovementAnimation || blockSteering) return;
    handleRelease(p);
}

void CoverFlow::onPointerLeft(const engine::Pointer& p) {
    GameObject::onPointerLeft(p);
    if (world().pointerDown()) handleRelease(p);
}

void CoverFlow::handleRelease(const engine::Pointer& p) {
    // Only a press the carousel accepted can end; a release that slid in from elsewhere is
    // not a gesture of the carousel.
    if (!pressInProgress_) return;
    pressInProgress_ = false;
    // The release may arrive in the frame of the last move, which no held frame has seen.
    mouseDistanceX = p.x - mousePressPosX;
    CoverFlowPanel* front = panel(frontPanel);
    if (!front) return;
    auto area = front->hitArea();
    if (std::fabs(p.x - mousePressPosX) < ClickDistance && area && area->contains(p.x, p.y)) {
        // A tap leaves the carousel exactly as it was before the press.
        restorePressPositions();
        front->onClick();
        return;
    }
    selectNewFront();
}

void CoverFlow::restorePressPositions() {
    for (auto r : panels)
        if (CoverFlowPanel* p = panel(r); p && p->pathPositionOnMousePress != -1)
            p->setPathPosition(p->pathPositionOnMousePress);
}

void CoverFlow::selectNewFront() {
    previousFrontPanel = frontPanel;
    if (mouseDistanceX >= 0 && !panelsStackLeft.empty()) {
        panelsStackRight.push_front(frontPanel);
        frontPanel = panelsStackLeft.front();
        panelsStackLeft.pop_front();
    } else if (mouseDistanceX < 0 && !panelsStackRight.empty()) {
        panelsStackLeft.push_front(frontPanel);
        frontPanel = panelsStackRight.front();
        panelsStackRight.pop_front();
    }
    if (frontPanel != previousFrontPanel)
        if (CoverFlowPanel* prev = panel(previousFrontPanel)) prev->onLeaveFront();

    const double m = MovementAnimationPanelSpeedMultiplayer;
    if (CoverFlowPanel* front = panel(frontPanel)) {
        front->targetPathPosition = 0.5;
        front->movementAnimationSpeed = NewFrontPanelMovementSpeed * m;
    }
    setStackTargets(panelsStackLeft, 0.5 - FrontPanelGap, -1);
    setStackTargets(panelsStackRight, 0.5 + FrontPanelGap, +1);
    if (CoverFlowPanel* prev = panel(previousFrontPanel)) prev->movementAnimationSpeed = FrontPanelMovementSpeed * m;
    playPanelsMovementAnimation = true;
}

void CoverFlow::setStackTargets(std::deque<engine::Ref<CoverFlowPanel>>& stack, double start, double direction) {
    for (size_t k = 0; k < stack.size(); ++k)
        if (CoverFlowPanel* p = panel(stack[k])) {
            p->targetPathPosition = start + direction * k * distanceBetweenPanelsInStacks;
            p->movementAnimationSpeed = FirstStackPanelMovementSpeed * MovementAnimationPanelSpeedMultiplayer;
        }
}

void CoverFlow::stepAnimation() {
    bool complete = true;
    if (CoverFlowPanel* front = panel(frontPanel)) {
        front->moveTowardTarget();
        if (front->atTarget()) {
            if (frontPanel != previousFrontPanel) front->onArrivedAtFront();
            front->pathPositionOnMousePress = -1;
        } else {
            complete = false;
        }
    }
    for (auto* stack : {&panelsStackLeft, &panelsStackRight}) {
        for (auto r : *stack) {
            CoverFlowPanel* p = panel(r);
            if (!p || p->atTarget()) continue;
            p->moveTowardTarget();
            if (p->atTarget()) {
                p->pathPositionOnMousePress = -1;
                if (r == previousFrontPanel) applyDepths();
            } else {
                complete = false;
            }
        }
    }
    if (complete) playPanelsMovementAnimation = false;
}

void CoverFlow::applyDepths() {
    CoverFlowPanel* front = panel(frontPanel);
    if (front) {
        front->onFrontSettled();
        front->depth = FrontPanelDepth;
    }
    for (auto* stack : {&panelsStackLeft, &panelsStackRight})
        for (size_t k = 0; k < stack->size(); ++k)
            if (CoverFlowPanel* p = panel((*stack)[k])) p->depth = static_cast<int>(k) + 1;
}

void CoverFlow::update(double dt) {
    GameObject::update(dt);
    if (playPanelsMovementAnimation) stepAnimation();
    updatePanelsLook();
}

void CoverFlow::draw(engine::Canvas& canvas) {
    if (DrawComponentTest)
        if (auto area = hitArea()) canvas.fillRect(*area, engine::Color{255, 0, 255}, 0.5);
}

void CoverFlow::dumpFields(nlohmann::json& out) const {
    auto ids = [](const auto& list) {
        nlohmann::json a = nlohmann::json::array();
        for (auto r : list) a.push_back(r.id);
        return a;
    };
    out["panels"] = ids(panels);
    out["panelsStackLeft"] = ids(panelsStackLeft);
    out["panelsStackRight"] = ids(panelsStackRight);
    out["frontPanel"] = frontPanel.id;
    out["previousFrontPanel"] = previousFrontPanel.id;
    out["distanceBetweenPanelsInStacks"] = distanceBetweenPanelsInStacks;
    out["mouseDistanceX"] = mouseDistanceX;
    out["playPanelsMovementAnimation"] = playPanelsMovementAnimation;
    out["blockSteering"] = blockSteering;
}

}  // namespace ui
