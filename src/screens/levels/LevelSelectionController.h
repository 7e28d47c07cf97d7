#pragma once
// The level selection of one world. Leads back to the world list on the back key once the
// world list has slid away.
#include "engine/Timer.h"
#include "base/GameObject.h"

namespace levels {

class LevelSelectionController : public base::GameObject {
public:
    PELOMIRA_CLASS(LevelSelectionController)
    LevelSelectionController();
    void onBackPressed() override;
    void onBackReleased() override;
    void dumpFields(nlohmann::json& out) const override;

    void enableBackButton() { backButtonEnabled = 1; }
    void onBackClicked();

    double TimeToEnterWorldsPanels = 0.2;
    int backspacePressed = 0;
    int backButtonEnabled = 0;
    int backButtonClicked = 0;

private:
    engine::Timer worldListTimer_;
};

}  // namespace levels
