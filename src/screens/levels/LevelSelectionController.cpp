#include "screens/levels/LevelSelectionController.h"

#include <nlohmann/json.hpp>

#include "screens/menu/ExtendedGridView.h"
#include "screens/toppanel/TopPanel.h"

namespace levels {

LevelSelectionController::LevelSelectionController()
    : worldListTimer_(this, [this] { world().each<menu::ExtendedGridView>([](auto& g) { g.startSideAnimationsEnter(); }); }) {}

void LevelSelectionController::onBackPressed() {
    if (toppanel::TopPanelIsSteeringEnabled(game())) backspacePressed = 1;
}

void LevelSelectionController::onBackReleased() {
    if (!backspacePressed) return;
    backspacePressed = 0;
    onBackClicked();
}

void LevelSelectionController::onBackClicked() {
    if (!backButtonEnabled || backButtonClicked) return;
    backButtonClicked = 1;
    worldListTimer_.start(TimeToEnterWorldsPanels);
}

void LevelSelectionController::dumpFields(nlohmann::json& out) const {
    out["backButtonEnabled"] = backButtonEnabled;
    out["backButtonClicked"] = backButtonClicked;
}

}  // namespace levels
