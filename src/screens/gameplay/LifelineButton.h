#pragma once
// The two lifelines of the game panel.
#include "base/GameObject.h"
#include "engine/Ref.h"

namespace gameplay {

class GamePanel;

class LifelineButton : public base::GameObject {
public:
    PELOMIRA_CLASS(LifelineButton)
    engine::Ref<GamePanel> gamePanel;
    int isActive = 1;
    void applyPanelColor() {}
};

class Lifeline_RemoveWrongAnswer : public LifelineButton {
public:
    PELOMIRA_CLASS(Lifeline_RemoveWrongAnswer)
    void dismiss() { isActive = 0; destroyInstance(); }
};

class Lifeline_WatchAd : public LifelineButton {
public:
    PELOMIRA_CLASS(Lifeline_WatchAd)
    void dismiss() { isActive = 0; destroyInstance(); }
};

}  // namespace gameplay
