#include "screens/gameplay/GamePanel.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/Depths.h"
#include "engine/Canvas.h"
#include "engine/Sprite.h"
#include "engine/SpriteStore.h"
#include "screens/gameplay/AnswerButton.h"
#include "screens/gameplay/GameController.h"
#include "screens/gameplay/GamePanelLinks.h"
#include "screens/gameplay/LevelCompletedAnswerAnimation.h"
#include "screens/gameplay/LevelCompletedStarsCounter.h"
#include "screens/gameplay/LifelineButton.h"
#include "screens/gameplay/NextLevelButton.h"
#include "screens/gameplay/Question.h"
#include "screens/gameplay/QuestionBck.h"
#include "screens/gameplay/QuestionImage.h"

namespace gameplay {

namespace {

constexpr const char* FramePieceSprites[GamePanel::FramePiecesCount] = {
    "gameplay_frame_corner1", "gameplay_frame_corner1_left", "gameplay_frame_corner1_top",
    "gameplay_frame_corner2", "gameplay_frame_corner2_right", "gameplay_frame_corner2_top",
    "gameplay_frame_corner3", "gameplay_frame_corner3_left", "gameplay_frame_corner3_bottom",
    "gameplay_frame_corner4", "gameplay_frame_corner4_right", "gameplay_frame_corner4_bottom",
    "gameplay_frame_left", "gameplay_frame_top", "gameplay_frame_right", "gameplay_frame_bottom",
};

double spriteWidth(const engine::Sprite* s) { return s ? s->width : 0; }
double spriteHeight(const engine::Sprite* s) { return s ? s->height : 0; }

}  // namespace

void GamePanel::create() {
    base::GameObject::create();
    depth = game().config.LevelPanelClickedDepth + 1;
    computeTargetRect();
    measureFrame();
}

void GamePanel::computeTargetRect() {
    const config::Config& cfg = game().config;
    double viewWidth = world().viewWidth;
    double ratio = double(cfg.DisplayWidth) / double(cfg.DisplayHeight);
    bool widePhone = !cfg.IsTablet && ratio > 0.6;
    TopLeft_TargetPosX = LevelsMargin(game()) - GamePanelEnlargement;
    TopLeft_TargetPosY = LevelsAreaTop(game()) - GamePanelEnlargement - (widePhone ? 35 : 0);
    BottomRight_TargetPosX = viewWidth - LevelsMargin(game()) + GamePanelEnlargement;
    double height = cfg.IsTablet ? 645 : widePhone ? 756 : PanelTargetHeight;
    BottomRight_TargetPosY = TopLeft_TargetPosY + height;

    LifelinesPosY = TopLeft_TargetPosY + QuestionAreaHeight;
    LifelineRemoveWrongAnswer_PosX = TopLeft_TargetPosX + 150;
    LifelineWatchAd_PosX = BottomRight_TargetPosX - 150;
    if (cfg.IsTablet) {
        AnswerButtonsYDistance_4Answers = 85;
        LevelCompleted_NextLevelButton_PosY = 490;
    }
    LevelCompleted_CorrectAnswerTextPosY = TopLeft_TargetPosY + 315;
    LevelCompleted_StarsCounterPosY = TopLeft_TargetPosY + (cfg.IsTablet ? 410 : 450);
}

void GamePanel::measureFrame() {
    for (int i = 0; i < FramePiecesCount; ++i) frame_[i] = game().services.sprites->get(FramePieceSprites[i]);
    Corner1_Left_Height = spriteHeight(frame_[Corner1_Left]);
    Corner1_Top_Width = spriteWidth(frame_[Corner1_Top]);
    Corner2_Right_Height = spriteHeight(frame_[Corner2_Right]);
    Corner2_Top_Width = spriteWidth(frame_[Corner2_Top]);
    Corner3_Left_Height = spriteHeight(frame_[Corner3_Left]);
    Corner3_Bottom_Width = spriteWidth(frame_[Corner3_Bottom]);
    Corner4_Right_Height = spriteHeight(frame_[Corner4_Right]);
    Corner4_Bottom_Width = spriteWidth(frame_[Corner4_Bottom]);
    Left_Width = spriteWidth(frame_[Left]);
    Left_Height = spriteHeight(frame_[Left]);
    Top_Width = spriteWidth(frame_[Top]);
    Top_Height = spriteHeight(frame_[Top]);
    Right_Width = spriteWidth(frame_[Right]);
    Right_Height = spriteHeight(frame_[Right]);
    Bottom_Width = spriteWidth(frame_[Bottom]);
    Bottom_Height = spriteHeight(frame_[Bottom]);
}

void GamePanel::destroy() {
    for (engine::Instance* e : elements()) e->destroyInstance();
    for (auto& r : answerButtons)
        if (AnswerButton* b = world().get(r)) b->destroyInstance();
    answerButtons.clear();
    base::GameObject::destroy();
}

GameController* GamePanel::controller() const { return world().first<GameController>(); }

bool GamePanel::isCurrentPanel() const {
    GameController* c = controller();
    return c && c->gamePanel.id == id();
}

int GamePanel::levelState() const {
    GameController* c = controller();
    return c && c->currentLevelProgress ? c->currentLevelProgress->state : -1;
}

// --- Frame and animations ---------------------------------------------------------------------

void GamePanel::resetToInitialRect() {
    topLeftPosX = TopLeft_InitialPosX;
    topLeftPosY = TopLeft_InitialPosY;
    bottomRightPosX = BottomRight_InitialPosX;
    bottomRightPosY = BottomRight_InitialPosY;
}

void GamePanel::startScaleUp() {
    playScaleDownAnimation = false;
    playScaleUpAnimation = true;
}

void GamePanel::snapToTargetRect() {
    panelBackground_currentAlpha = 0;
    topLeftPosX = TopLeft_TargetPosX;
    topLeftPosY = TopLeft_TargetPosY;
    bottomRightPosX = BottomRight_TargetPosX;
    bottomRightPosY = BottomRight_TargetPosY;
    playDisappearOnAlphaAnimation = false;
    playAppearOnAlphaAnimation = true;
}

void GamePanel::startScaleDown() {
    // A replaced panel is already leaving: it goes on fading out above the live one.
    if (playDisappearOnAlphaAnimation) return;
    // With no current tile (the world is finished) it goes back onto the tile it came from.
    engine::Rect r = openedFromRect;
    if (levels::LevelPanel* tile = CurrentLevelPanel(game())) r = TileRect(*tile);
    TopLeft_InitialPosX = r.x;
    TopLeft_InitialPosY = r.y;
    BottomRight_InitialPosX = r.right();
    BottomRight_InitialPosY = r.bottom();
    playScaleUpAnimation = false;
    playAppearOnAlphaAnimation = false;
    playScaleDownAnimation = true;
    startElementsDisappear();
}

void GamePanel::startElementsAppear() {
    elementsOnPanel_playDisappearAnimation = false;
    elementsOnPanel_playAppearAnimation = true;
}

void GamePanel::startElementsDisappear() {
    elementsOnPanel_playAppearAnimation = false;
    elementsOnPanel_playDisappearAnimation = true;
}

void GamePanel::bringToFront() {
    depth -= 1;
    for (engine::Instance* e : elements()) e->depth -= 1;
    for (auto& r : answerButtons)
        if (AnswerButton* b = world().get(r)) b->depth -= 1;
    playAppearOnAlphaAnimation = false;
    playDisappearOnAlphaAnimation = true;
    startElementsDisappear();
}

std::vector<engine::Instance*> GamePanel::elements() const {
    std::vector<engine::Instance*> out;
    auto add = [&](engine::Instance* i) {
        if (i) out.push_back(i);
    };
    add(world().get(questionBck));
    add(world().get(question));
    add(world().get(questionImage));
    add(world().get(lifelineRemoveWrongAnser));
    add(world().get(lifelineWatchAd));
    add(world().get(levelCompletedAnswerAnimation));
    add(world().get(nextLevelButton));
    add(world().get(levelCompletedStarsCounter));
    return out;
}

void GamePanel::update(double dt) {
    base::GameObject::update(dt);
    bool scaling = playScaleUpAnimation || playScaleDownAnimation;
    bool grown = false, shrunk = false;
    if (playScaleUpAnimation) {
        currentScale = std::min(currentScale + currentScaleSpeed * dt, 1.0);
        currentScaleSpeed = std::min(ScaleUpAnimationSpeed * ScaleDecelerationSpeed *
                                         std::fabs(currentScale - (1 + ScaleAnimationShift)),
                                     ScaleUpAnimationSpeed);
        if (currentScale >= 1) {
            currentScaleSpeed = 0;
            playScaleUpAnimation = false;
            grown = true;
        }
    } else if (playScaleDownAnimation) {
        currentScale = std::max(currentScale - currentScaleSpeed * dt, 0.0);
        currentScaleSpeed = std::min(ScaleDownAnimationSpeed * ScaleDecelerationSpeed *
                                         std::fabs(currentScale + ScaleAnimationShift),
                                     ScaleDownAnimationSpeed);
        if (currentScale <= 0) {
            currentScaleSpeed = 0;
            playScaleDownAnimation = false;
            shrunk = true;
        }
    }
    if (scaling) followScale();
    if (grown) createQuestionElements();
    if (shrunk) {
        // Only the live panel ends the visit; a replaced one just goes.
        if (isCurrentPanel())
            if (GameController* c = controller()) c->finish();
        destroyInstance();
        return;
    }
    stepAlphaFades(dt);
    if (!alive()) return;
    stepElementFades(dt);
}

void GamePanel::followScale() {
    topLeftPosX = TopLeft_InitialPosX - std::fabs(TopLeft_TargetPosX - TopLeft_InitialPosX) * currentScale;
    topLeftPosY = TopLeft_InitialPosY - std::fabs(TopLeft_TargetPosY - TopLeft_InitialPosY) * currentScale;
    bottomRightPosX = BottomRight_InitialPosX + std::fabs(BottomRight_TargetPosX - BottomRight_InitialPosX) * currentScale;
    bottomRightPosY = BottomRight_InitialPosY + std::fabs(BottomRight_TargetPosY - BottomRight_InitialPosY) * currentScale;
    if (isCurrentPanel())
        if (levels::LevelPanel* tile = CurrentLevelPanel(game())) tile->alpha = 1 - currentScale;
    if (levelState() == data::StateCompleted) panelBackground_currentAlpha = currentScale;
}

void GamePanel::stepAlphaFades(double dt) {
    if (playAppearOnAlphaAnimation) {
        panelBackground_currentAlpha = std::min(panelBackground_currentAlpha + PanelAppearOnAlphaSpeed * dt, 1.0);
        currentScale = panelBackground_currentAlpha;
        if (panelBackground_currentAlpha >= 1) {
            playAppearOnAlphaAnimation = false;
            createQuestionElements();
        }
    } else if (playDisappearOnAlphaAnimation) {
        panelBackground_currentAlpha = std::max(panelBackground_currentAlpha - PanelDisappearOnAlphaSpeed * dt, 0.0);
        currentScale = panelBackground_currentAlpha;
        if (panelBackground_currentAlpha <= 0) {
            playDisappearOnAlphaAnimation = false;
            destroyInstance();
        }
    }
}

void GamePanel::stepElementFades(double dt) {
    if (elementsOnPanel_playAppearAnimation) {
        elementsOnPanel_currentAlpha = std::min(elementsOnPanel_currentAlpha + ElementsOnPanel_AppearSpeed * dt, 1.0);
        if (elementsOnPanel_currentAlpha >= 1) elementsOnPanel_playAppearAnimation = false;
        applyElementsAlpha();
    } else if (elementsOnPanel_playDisappearAnimation) {
        elementsOnPanel_currentAlpha =
            std::max(elementsOnPanel_currentAlpha - ElementsOnPanel_DisappearSpeed * dt, 0.0);
        if (elementsOnPanel_currentAlpha <= 0) elementsOnPanel_playDisappearAnimation = false;
        applyElementsAlpha();
    }
}

void GamePanel::applyElementsAlpha() {
    for (engine::Instance* e : elements()) e->alpha = elementsOnPanel_currentAlpha;
    for (auto& r : answerButtons)
        if (AnswerButton* b = world().get(r)) b->alpha = elementsOnPanel_currentAlpha;
}

const char* GamePanel::phase() const {
    if (playScaleUpAnimation) return "growing";
    if (playScaleDownAnimation) return "shrinking";
    if (playAppearOnAlphaAnimation) return "fadingIn";
    if (playDisappearOnAlphaAnimation) return "fadingOut";
    return currentScale >= 1 ? "full" : "initial";
}

// --- Drawing -------------------------------------------------------------------------------------

void GamePanel::drawSide(engine::Canvas& canvas, FramePiece tile, bool vertical, double from, double to,
                         double at) const {
    const engine::Sprite* s = frame_[tile];
    if (!s) return;
    double step = vertical ? s->height : s->width;
    if (step <= 0) return;
    engine::SpriteStyle st;
    st.alpha = currentScale;
    double pos = from;
    for (; pos + step <= to; pos += step) {
        if (vertical) canvas.drawSprite(s, 0, at, pos, st);
        else canvas.drawSprite(s, 0, pos, at, st);
    }
    double gap = to - pos;
    if (gap <= 0) return;
    if (vertical)
        canvas.drawSpritePart(s, 0, {0, 0, double(s->width), gap}, at - s->originX, pos - s->originY, st);
    else
        canvas.drawSpritePart(s, 0, {0, 0, gap, double(s->height)}, pos - s->originX, at - s->originY, st);
}

void GamePanel::drawFrame(engine::Canvas& canvas) const {
    engine::SpriteStyle st;
    st.alpha = currentScale;
    auto corner = [&](FramePiece first, double x, double y) {
        for (int i = first; i < first + 3; ++i) canvas.drawSprite(frame_[i], 0, x, y, st);
    };
    corner(Corner1, topLeftPosX, topLeftPosY);
    drawSide(canvas, Left, true, topLeftPosY + Corner1_Left_Height, bottomRightPosY - Corner3_Left_Height,
             topLeftPosX);
    corner(Corner2, bottomRightPosX, topLeftPosY);
    drawSide(canvas, Right, true, topLeftPosY + Corner2_Right_Height, bottomRightPosY - Corner4_Right_Height,
             bottomRightPosX);
    corner(Corner3, topLeftPosX, bottomRightPosY);
    drawSide(canvas, Top, false, topLeftPosX + Corner1_Top_Width, bottomRightPosX - Corner2_Top_Width,
             topLeftPosY);
    corner(Corner4, bottomRightPosX, bottomRightPosY);
    drawSide(canvas, Bottom, false, topLeftPosX + Corner3_Bottom_Width, bottomRightPosX - Corner4_Bottom_Width,
             bottomRightPosY);
}

void GamePanel::draw(engine::Canvas& canvas) {
    drawFrame(canvas);
    canvas.fillRect(drawnRect(), currentColor, panelBackground_currentAlpha);
    bool atFullSize = playAppearOnAlphaAnimation || playDisappearOnAlphaAnimation;
    double veil = atFullSize ? QuestionAreaHeight : QuestionAreaHeight * currentScale;
    canvas.fillRect({topLeftPosX, topLeftPosY, bottomRightPosX - topLeftPosX, veil}, QuestionAreaColor,
                    QuestionAreaAlpha * currentScale);
}

// --- Input ---------------------------------------------------------------------------------------

void GamePanel::onGlobalPressed(const engine::Pointer& p) {
    base::GameObject::onGlobalPressed(p);
    if (p.y <= TopBarHeight(game()) || !SteeringEnabled(game()) || RatePromptShown(game())) return;
    bool inside = p.x >= topLeftPosX && p.x <= bottomRightPosX && p.y >= topLeftPosY && p.y <= bottomRightPosY;
    if (inside) return;
    if (GameController* c = controller()) c->closeGamePanel();
}

void GamePanel::dumpFields(nlohmann::json& out) const {
    out["phase"] = phase();
    out["width"] = bottomRightPosX - topLeftPosX;
    out["height"] = bottomRightPosY - topLeftPosY;
    out["rect"] = {topLeftPosX, topLeftPosY, bottomRightPosX, bottomRightPosY};
    out["targetRect"] = {TopLeft_TargetPosX, TopLeft_TargetPosY, BottomRight_TargetPosX, BottomRight_TargetPosY};
    out["currentScale"] = currentScale;
    out["panelBackground_currentAlpha"] = panelBackground_currentAlpha;
    out["elementsOnPanel_currentAlpha"] = elementsOnPanel_currentAlpha;
    out["InitialColor"] = {InitialColor.r, InitialColor.g, InitialColor.b};
    out["answerButtons"] = int(answerButtons.size());
}

}  // namespace gameplay
