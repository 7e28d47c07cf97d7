#pragma once
// The main menu room's controller. It builds the home screen (background, world list, top
// panel, the fade out of white), ends the level selection when the world list has slid back,
// quits on the back key over the plain world list, and notices when the operating system
// sends the game to the background, running the pause and resume handling.
#include <array>

#include "base/GameObject.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Timer.h"

namespace menu {

class ExtendedGridView;

class MainMenuController : public base::GameObject {
public:
    PELOMIRA_CLASS(MainMenuController)
    static constexpr int ResumeDelayFrames = 10;

    MainMenuController();
    void create() override;
    void update(double dt) override;
    void onBackPressed() override;
    void onBackReleased() override;
    void dumpFields(nlohmann::json& out) const override;

    void buildWorldList();
    void closeLevelSelection();
    void enableLevelSelectionBack();

    // The colour of the world panel at position `index` of the catalogue (from 0).
    engine::Color worldPanelColor(int index) const { return WorldPanelsColors[index % WorldPanelsColors.size()]; }

    double GridViewInitialPosY = 156;
    double GridViewRowsMargin = 40;
    double ExtraRowHeight = 20;
    std::array<engine::Color, 20> WorldPanelsColors{};
    engine::Ref<ExtendedGridView> gridView;
    bool backspacePressed = false;

private:
    void checkPause();
    bool pollShown() const;

    bool pauseReported_ = false;
    int pausesSeen_ = 0;
    engine::Timer resumeTimer_;
};

}  // namespace menu
