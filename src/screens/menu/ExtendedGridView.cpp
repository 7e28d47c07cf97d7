#include "screens/menu/ExtendedGridView.h"

#include <nlohmann/json.hpp>
#include <string>

#include "data/GameProgress.h"
#include "engine/World.h"
#include "platform/Dialogs.h"
#include "screens/ads/FullScreenHomeAd.h"
#include "screens/engagement/Poll.h"
#include "screens/menu/MainMenuController.h"
#include "screens/menu/WorldPanel.h"
#include "base/SteeringGate.h"
#include "screens/toppanel/TopPanel.h"

namespace menu {

ExtendedGridView::ExtendedGridView()
    : firstWaveTimer_(this, [this] { startSideAnimationsExit(); }), waveTimer_(this, [this] { nextWave(); }) {}

void ExtendedGridView::create() {
    GridView::create();
    scrollDecceleration = 0.95;
    rubberBandingDecceleration = 3;
}

bool ExtendedGridView::inputBlocked() const {
    return !steeringEnabled || world().count<ads::FullScreenHomeAd>() > 0 || world().count<engagement::Poll>() > 0;
}

void ExtendedGridView::onPressed(const engine::Pointer& p) {
    if (inputBlocked() || !base::TopPanelIsSteeringEnabled(game())) return;
    GridView::onPressed(p);
}

void ExtendedGridView::onReleased(const engine::Pointer& p) {
    if (inputBlocked() || !base::TopPanelIsSteeringEnabled(game())) return;
    GridView::onReleased(p);
}

void ExtendedGridView::onHeld(const engine::Pointer& p) {
    if (inputBlocked()) return;
    GridView::onHeld(p);
}

void ExtendedGridView::onPointerLeft(const engine::Pointer& p) {
    if (inputBlocked()) return;
    GridView::onPointerLeft(p);
}

void ExtendedGridView::layoutItems() {
    GridView::layoutItems();
    const double rowsHeight = rowsNumber * rowHeight + (rowsNumber - 1) * rowsMargin;
    bottomline = (world().viewHeight - y) - rowsHeight;
    // A list shorter than the view rests at its top instead of being pulled both ways.
    if (bottomline > 0) bottomline = 0;
    topMargin = -y - redundantVisibleRowsNumber * rowHeight;
    noscroll = 0;
}

WorldPanel* ExtendedGridView::panelAt(int index) const {
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return dynamic_cast<WorldPanel*>(world().find(items[index].id));
}

void ExtendedGridView::scheduleFirstWave() { firstWaveTimer_.start(TimeToStartFirstWave); }

void ExtendedGridView::startWaveFrom(WorldPanel& panel, int index) {
    sideAnimationNextWaveItemsNumbers = {index};
    if (playSideAnimationsExit)
        panel.startExitAnimation();
    else
        panel.startEnterAnimation();
    waveTimer_.start(TimeBetweenWavesAnimations);
}

void ExtendedGridView::startSideAnimationsExit() {
    WorldPanel* chosen = world().get(sideAnimationsClickedWorldPanel);
    if (!chosen) return;
    playSideAnimationsExit = true;
    playSideAnimationsEnter = false;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (items[i].id == chosen->id()) startWaveFrom(*chosen, i);
}

void ExtendedGridView::startSideAnimationsEnter() {
    playSideAnimationsExit = false;
    playSideAnimationsEnter = true;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        WorldPanel* panel = panelAt(i);
        if (!panel) continue;
        if (const auto* record = data::GameProgress_GetWorld(game().player.gameProgress, i + 1, 0)) {
            panel->showProgress(record->state, record->achievedStarsNumber);
        }
    }
    const toppanel::TopPanel* topPanel = world().first<toppanel::TopPanel>();
    const double barBottom = topPanel ? topPanel->TargetHeight() : 0;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        WorldPanel* panel = panelAt(i);
        if (panel && panel->visible && panel->y > barBottom) {
            startWaveFrom(*panel, i);
            return;
        }
    }
    // Nothing on screen to slide: the list is back at once.
    checkSideAnimationsComplete();
}

void ExtendedGridView::nextWave() {
    std::vector<int>& wave = sideAnimationNextWaveItemsNumbers;
    if (wave.size() == 1) {
        wave = {wave[0] - 1, wave[0] + 1};
    } else if (wave.size() == 2) {
        wave = {wave[0] - 1, wave[1] + 1};
    } else {
        game().services.dialogs->showMessage("ExtendedGridView",
                                             "sideAnimationNextWaveItemsNumbers: " + std::to_string(wave.size()));
    }
    bool started = false;
    for (int index : wave) {
        WorldPanel* panel = panelAt(index);
        if (!panel || !panel->visible) continue;
        if (panel->y >= world().viewHeight || panel->y + panel->height() <= 0) continue;
        if (playSideAnimationsExit)
            panel->startExitAnimation();
        else
            panel->startEnterAnimation();
        started = true;
    }
    if (started)
        waveTimer_.start(TimeBetweenWavesAnimations);
    else
        wave.clear();
}

void ExtendedGridView::checkSideAnimationsComplete() {
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (WorldPanel* panel = panelAt(i); panel && panel->visible && panel->sliding()) return;
    const bool entered = playSideAnimationsEnter;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (WorldPanel* panel = panelAt(i))
            panel->x = entered ? panel->EnterAnimationTargetPosX() : panel->ExitAnimationTargetPosX();
    // No wave may start a panel after the list has settled.
    waveTimer_.stop();
    sideAnimationNextWaveItemsNumbers.clear();
    if (entered) {
        steeringEnabled = true;
        world().each<MainMenuController>([](MainMenuController& c) { c.closeLevelSelection(); });
    } else {
        world().each<MainMenuController>([](MainMenuController& c) { c.enableLevelSelectionBack(); });
    }
    playSideAnimationsExit = false;
    playSideAnimationsEnter = false;
}

void ExtendedGridView::dumpFields(nlohmann::json& out) const {
    GridView::dumpFields(out);
    out["steeringEnabled"] = steeringEnabled;
    out["playSideAnimationsExit"] = playSideAnimationsExit;
    out["playSideAnimationsEnter"] = playSideAnimationsEnter;
    out["sideAnimationsClickedWorldPanel"] = sideAnimationsClickedWorldPanel.id;
    out["sideAnimationNextWaveItemsNumbers"] = sideAnimationNextWaveItemsNumbers;
    out["rowHeight"] = rowHeight;
    out["rowsMargin"] = rowsMargin;
    out["topMargin"] = topMargin;
}

}  // namespace menu
