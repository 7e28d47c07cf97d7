#pragma once
// Start-up of the game's state: every configuration value for the chosen platform, the
// player's preferences and progress, and the objects that live for the whole run.
namespace base {
class Game;
}

namespace boot {

// Once, by the loading controller on its creation.
void InitGlobals(base::Game& game);
// Appends the 130 photograph-panel colours (one per world) to GamePanelImageLevelsColors.
void CreateImagePanelsColors(base::Game& game);
// Sets the window to width x height pixels; the view keeps the design width (720) and
// takes the display's aspect ratio.
void ComputeViewportDimensions(base::Game& game, int displayWidth, int displayHeight);
// Seeds the random generator: a --seed from the command line wins; otherwise RandomSeed 1
// seeds from the clock and 0 restarts from the fixed seed, so every run repeats.
void SeedRandom(base::Game& game);


}  // namespace boot
