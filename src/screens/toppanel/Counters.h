#pragma once
// The stars and lives counters of the folded bar. While they exist they own the player's
// stars and lives: a caller sets the amount field and calls the operation, which writes the
// preferences, saves them and plays the counter's animation. For example
//   game.world.each<toppanel::StarsCounter>([&](auto& c) { c.starsToAdd = 3; c.addStars(); });
#include <string>

#include "engine/Timer.h"
#include "screens/toppanel/TopPanelComponent.h"

namespace engine {
struct Sprite;
class Font;
}  // namespace engine

namespace toppanel {

// What both counters share: the add and subtract bounces, the not-enough shake and the
// drawing of a right-aligned number with its image on its left. The bounces step once per
// frame (their deceleration is not scaled by the frame time).
class TopPanelCounter : public TopPanelComponent {
public:
    TopPanelCounter();
    void create() override;
    void update(double dt) override;
    void draw(engine::Canvas& canvas) override;
    void dumpFields(nlohmann::json& out) const override;

    void playNotEnough();
    void scheduleDelayedAdd();

    engine::Color TextColor{106, 150, 254};
    double InitialAddAnimationSpeed = 100;
    double AddAnimationSpeedDeceleration = 6;
    double InitialSubtractAnimationSpeed = 100;
    double SubtractAnimationSpeedDeceleration = 6;
    double NotEnoughAnimationSpeed = 400;
    double NotEnoughAnimationLength = 10;
    int NotEnoughAnimationMaxMovesNumber = 5;
    double MaxMovementDistance = 35;
    double AddDelay = 1.1;

    double translationX = 0;
    double prevTranslationX = 0;
    double translationY = 0;
    bool playAddAnimation = false;
    double currentAddAnimationSpeed = 0;
    bool playSubtractAnimation = false;
    double currentSubtractAnimationSpeed = 0;
    bool playNotEnoughAnimation = false;
    double currentNotEnoughAnimationSpeed = 0;
    int notEnoughAnimationMovesNumber = 0;

protected:
    virtual std::string shownText() const = 0;
    virtual void runDelayedAdd() = 0;
    // Gap between the number and the image.
    virtual double imageGap() const = 0;
    virtual const char* imageName() const = 0;
    // "Stars" or "Lives", as the counter's field names have it.
    virtual const char* noun() const = 0;

    // Measures the shown text; the draw uses the cached width.
    double measure() const;
    void startAddBounce();
    void startSubtractBounce();
    void savePreferences();

    double textWidth_ = 0;
    const engine::Sprite* image_ = nullptr;
    const engine::Font* font_ = nullptr;

private:
    void stepAddBounce(double dt);
    void stepSubtractBounce(double dt);
    void stepShake(double dt);

    engine::Timer addTimer_;
};

class StarsCounter : public TopPanelCounter {
public:
    PELOMIRA_CLASS(StarsCounter)
    void create() override;
    void dumpFields(nlohmann::json& out) const override;

    void addStars();
    void subtractStars();
    // Re-measures the number and places the lives counter left of the star.
    void relayout();

    double DistanceToStarImage = 7;
    int starsNumber = 0;
    double starsNumberWidth = 0;
    int starsToAdd = 0;
    int starsToSubtract = 0;
    // The Parts' names of the shared animation state.
    bool& playAddStarsAnimation = playAddAnimation;
    double& currentAddStarsAnimationSpeed = currentAddAnimationSpeed;
    bool& playSubtractStarsAnimation = playSubtractAnimation;
    double& currentSubtractStarsAnimationSpeed = currentSubtractAnimationSpeed;
    bool& playNotEnoughStarsAnimation = playNotEnoughAnimation;
    double& currentNotEnoughStarsAnimationSpeed = currentNotEnoughAnimationSpeed;
    int& notEnoughStarsAnimationMovesNumber = notEnoughAnimationMovesNumber;

protected:
    std::string shownText() const override;
    void runDelayedAdd() override { addStars(); }
    double imageGap() const override { return DistanceToStarImage; }
    const char* imageName() const override;
    const char* noun() const override { return "Stars"; }
};

class LivesCounter : public TopPanelCounter {
public:
    PELOMIRA_CLASS(LivesCounter)
    void create() override;
    void dumpFields(nlohmann::json& out) const override;

    void addLives();
    void subtractLives();

    double DistanceToLiveImage = 10;
    int livesNumber = 0;
    int maxLivesNumber = 0;
    double livesNumberWidth = 0;
    int livesToAdd = 0;
    int livesToSubtract = 0;
    int incrementMaxLivesNumber = 0;
    bool& playAddLivesAnimation = playAddAnimation;
    double& currentAddLivesAnimationSpeed = currentAddAnimationSpeed;
    bool& playSubtractLivesAnimation = playSubtractAnimation;
    double& currentSubtractLivesAnimationSpeed = currentSubtractAnimationSpeed;
    bool& playNotEnoughLivesAnimation = playNotEnoughAnimation;
    double& currentNotEnoughLivesAnimationSpeed = currentNotEnoughAnimationSpeed;
    int& notEnoughLivesAnimationMovesNumber = notEnoughAnimationMovesNumber;

protected:
    std::string shownText() const override;
    void runDelayedAdd() override { addLives(); }
    double imageGap() const override { return DistanceToLiveImage; }
    const char* imageName() const override;
    const char* noun() const override { return "Lives"; }
};

}  // namespace toppanel
