#pragma once
// The test network's interstitial on the screen (platform/TestInterstitials.h): it covers
// the whole view, says plainly that it is a test advert, and closes with its close button
// or the back key. While it is shown the game beneath stands still (its objects are
// deactivated) and counts as sent to the background, as it does under a real network's
// advert; the return runs the game's resume steps, which ask for the next interstitial.
#include <vector>

#include "base/GameObject.h"

namespace ads {

class TestInterstitialAd : public base::GameObject {
public:
    PELOMIRA_CLASS(TestInterstitialAd)
    void create() override;
    void destroy() override;
    void draw(engine::Canvas& canvas) override;
    void onPressed(const engine::Pointer& p) override;
    void onReleased(const engine::Pointer& p) override;
    void onPointerLeft(const engine::Pointer& p) override;
    void onBackReleased() override;
    void dumpFields(nlohmann::json& out) const override;

    // The close button, from the view's top-right corner.
    static constexpr double CloseButtonMargin = 24;
    static constexpr double CloseButtonSize = 100;
    engine::Rect closeButtonRect() const;
    bool closePressed = false;
    bool homeAdvert = false;  // the home interstitial rather than the one between levels

    void close();

private:
    void thaw();
    std::vector<engine::InstanceId> frozen_;
};

}  // namespace ads
