#include "screens/toppanel/TopPanel.h"

#include <nlohmann/json.hpp>

namespace toppanel {

void TopPanel::create() {
    GameObject::create();
    TargetHeight = game().config.IsTablet ? 100 : 128;
    currentHeight = TargetHeight;
}

void TopPanel::unfold() {
    if (isFolded()) shownPage_ = initiallySelectedBookmark;
    playFoldAnimation = false;
    playUnfoldAnimation = true;
}

void TopPanel::fold() {
    isPanelUnfolded = false;
    playUnfoldAnimation = false;
    playFoldAnimation = true;
}

void TopPanel::dumpFields(nlohmann::json& out) const {
    out["TargetHeight"] = TargetHeight;
    out["currentHeight"] = currentHeight;
    out["isPanelUnfolded"] = isPanelUnfolded;
    out["initiallySelectedBookmark"] = initiallySelectedBookmark;
    out["playUnfoldAnimation"] = playUnfoldAnimation;
    out["selectedPage"] = shownPage_;
}

TopPanel* FindTopPanel(base::Game& game) { return game.world.first<TopPanel>(); }

void TopPanel_OpenOnPage(base::Game& game, int page) {
    TopPanel* panel = FindTopPanel(game);
    if (!panel) return;
    panel->initiallySelectedBookmark = page;
    panel->unfold();
}

}  // namespace toppanel
