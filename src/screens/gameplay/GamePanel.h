#pragma once
// The panel on which a level is played. It grows out of the chosen level tile until it covers
// the level-selection area, holds the question, the answers, the lifelines and the solved-level
// elements, and shrinks back onto the tile when the visit ends. After a level change a new
// panel is put in place at full size and the old one fades out above it.
#include <array>
#include <string>
#include <vector>

#include "base/GameObject.h"
#include "data/GameProgress.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Timer.h"

namespace gameplay {

class AnswerButton;
class Question;
class QuestionBck;
class QuestionImage;
class Lifeline_RemoveWrongAnswer;
class Lifeline_WatchAd;
class LevelCompletedAnswerAnimation;
class LevelCompletedStarsCounter;
class NextLevelButton;
class GameController;

class GamePanel : public base::GameObject {
public:
    PELOMIRA_CLASS(GamePanel)

    // The sixteen frame pieces: for each corner its image and two joining pieces, then the
    // four edge tiles.
    enum FramePiece : int {
        Corner1, Corner1_Left, Corner1_Top,
        Corner2, Corner2_Right, Corner2_Top,
        Corner3, Corner3_Left, Corner3_Bottom,
        Corner4, Corner4_Right, Corner4_Bottom,
        Left, Top, Right, Bottom,
        FramePiecesCount
    };

    void create() override;
    void destroy() override;
    void update(double dt) override;
    void draw(engine::Canvas& canvas) override;
    void onGlobalPressed(const engine::Pointer& p) override;
    void dumpFields(nlohmann::json& out) const override;

    // Frame and animations.
    void resetToInitialRect();
    void startScaleUp();
    void snapToTargetRect();
    void startScaleDown();
    void startElementsAppear();
    void startElementsDisappear();
    void bringToFront();

    // Content.
    void createQuestionElements();
    void createAnswerButtons();
    void removeWrongAnswer();
    void playLevelCompleted();
    void showLevelCompletedSummary();
    void destroyAnswerButtons();
    void launchConfetti();
    void cancelCompletionTimer() { completionTimer_.stop(); }
    // The answer buttons as the progress store keeps them.
    std::vector<data::AnswerButtonState> answerButtonStates() const;

    // Frame and geometry.
    double GamePanelEnlargement = 2;
    double PanelTargetHeight = 779 + 2;
    double TopLeft_TargetPosX = -1, TopLeft_TargetPosY = -1;
    double BottomRight_TargetPosX = -1, BottomRight_TargetPosY = -1;
    double TopLeft_InitialPosX = -1, TopLeft_InitialPosY = -1;
    double BottomRight_InitialPosX = -1, BottomRight_InitialPosY = -1;
    double topLeftPosX = -1, topLeftPosY = -1, bottomRightPosX = -1, bottomRightPosY = -1;
    double ScaleUpAnimationSpeed = 1.8;
    double ScaleDownAnimationSpeed = 2;
    double ScaleDecelerationSpeed = 4;
    double ScaleAnimationShift = 0.01;
    double ElementsOnPanel_AppearSpeed = 4, ElementsOnPanel_DisappearSpeed = 4;
    double PanelAppearOnAlphaSpeed = 100;
    double PanelDisappearOnAlphaSpeed = 1;
    engine::Color InitialColor;
    engine::Color currentColor;
    double QuestionAreaHeight = 235;
    engine::Color QuestionAreaColor = engine::Color::white();
    double QuestionAreaAlpha = 0.28;
    double currentScale = 0;
    double currentScaleSpeed = 0;
    bool playScaleUpAnimation = false, playScaleDownAnimation = false;
    bool playAppearOnAlphaAnimation = false, playDisappearOnAlphaAnimation = false;
    bool elementsOnPanel_playAppearAnimation = false, elementsOnPanel_playDisappearAnimation = false;
    double elementsOnPanel_currentAlpha = 0;
    double panelBackground_currentAlpha = 1;
    double Corner1_Left_Height = 0, Corner1_Top_Width = 0, Corner2_Right_Height = 0, Corner2_Top_Width = 0;
    double Corner3_Left_Height = 0, Corner3_Bottom_Width = 0, Corner4_Right_Height = 0, Corner4_Bottom_Width = 0;
    double Left_Width = 0, Left_Height = 0, Top_Width = 0, Top_Height = 0;
    double Right_Width = 0, Right_Height = 0, Bottom_Width = 0, Bottom_Height = 0;

    // Content.
    double LifelinesPosY = -1;
    double LifelineRemoveWrongAnswer_PosX = -1;
    double LifelineWatchAd_PosX = -1;
    double FirstAnswerButtonPosY_4Answers = 290;
    double AnswerButtonsYDistance_4Answers = 116;
    double FirstAnswerButtonPosY_2Answers = 369;
    double AnswerButtonsYDistance_2Answers = 150;
    double AnswerMaxWidth_px = 500;
    double AnswerTextScaleOnTablets = 0.8;
    double LevelCompleted_NextLevelButton_PosY = 582;
    double LevelCompleted_TimeToSpawnNextLevelButton = 1.5;
    double LevelCompleted_CorrectAnswerTextPosY = -1;
    double LevelCompleted_StarsCounterPosY = -1;
    engine::Ref<Question> question;
    engine::Ref<QuestionImage> questionImage;
    engine::Ref<QuestionBck> questionBck;
    engine::Ref<Lifeline_RemoveWrongAnswer> lifelineRemoveWrongAnser;
    engine::Ref<Lifeline_WatchAd> lifelineWatchAd;
    std::vector<engine::Ref<AnswerButton>> answerButtons;
    engine::Ref<LevelCompletedAnswerAnimation> levelCompletedAnswerAnimation;
    engine::Ref<NextLevelButton> nextLevelButton;
    engine::Ref<LevelCompletedStarsCounter> levelCompletedStarsCounter;

    // The phase shown in the dump: growing, fadingIn, full, shrinking, fadingOut.
    const char* phase() const;
    // The rectangle of the tile the panel was opened from.
    engine::Rect openedFromRect;
    bool isCurrentPanel() const;
    engine::Rect drawnRect() const {
        return engine::Rect::fromEdges(topLeftPosX, topLeftPosY, bottomRightPosX, bottomRightPosY);
    }

private:
    void computeTargetRect();
    void measureFrame();
    void followScale();
    void stepScaleUp(double dt);
    void stepScaleDown(double dt);
    void stepAlphaFades(double dt);
    void stepElementFades(double dt);
    void applyElementsAlpha();
    // Every element of the panel but the answer buttons, for fading, reordering and removal.
    std::vector<engine::Instance*> elements() const;
    void drawFrame(engine::Canvas& canvas) const;
    void drawSide(engine::Canvas& canvas, FramePiece tile, bool vertical, double from, double to,
                  double at) const;
    void onCompletionTimer();
    void storeAnswerButtons();
    AnswerButton* addAnswerButton(const std::string& text);
    template <class T>
    T* createElement(double x, double y, int elementDepth);
    GameController* controller() const;
    int levelState() const;

    std::array<const engine::Sprite*, FramePiecesCount> frame_{};
    int completionStars_ = 0;
    engine::Timer completionTimer_{this, [this] { onCompletionTimer(); }};
};

// The number of the panel's answer buttons that can still be chosen.
int GetActiveAnswerButtonsNum(const GamePanel* gamePanel);

}  // namespace gameplay
