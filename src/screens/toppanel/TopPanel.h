#pragma once
// The head-up panel of the main menu room: the fields other screens read.
#include "base/GameObject.h"

namespace toppanel {

class TopPanel : public base::GameObject {
public:
    PELOMIRA_CLASS(TopPanel)
    void create() override;
    void dumpFields(nlohmann::json& out) const override;

    double TargetHeight = 128;
    double currentHeight = 128;
    bool isPanelUnfolded = false;
    bool playUnfoldAnimation = false;
    bool playFoldAnimation = false;
};

// True when the panel rests folded (or is folding) and the pointer is below its bar.
bool TopPanelIsSteeringEnabled(base::Game& game);

}  // namespace toppanel
