#pragma once
// The head-up panel of the main menu room: the folded bar and its pages.
#include "base/GameObject.h"

namespace toppanel {

enum TopPanelPage : int { Options = 0, Lifes = 1, Stars = 2 };

class TopPanel : public base::GameObject {
public:
    PELOMIRA_CLASS(TopPanel)

    void create() override;
    void unfold();
    void fold();
    bool isFolded() const { return !playUnfoldAnimation && !playFoldAnimation && !isPanelUnfolded; }
    int selectedPage() const { return shownPage_; }
    void dumpFields(nlohmann::json& out) const override;

    double TargetHeight = 128;
    double currentHeight = 128;
    int initiallySelectedBookmark = TopPanelPage::Options;
    bool playUnfoldAnimation = false;
    bool playFoldAnimation = false;
    bool isPanelUnfolded = false;

private:
    int shownPage_ = -1;
};

TopPanel* FindTopPanel(base::Game& game);
void TopPanel_OpenOnPage(base::Game& game, int page);

}  // namespace toppanel
