#pragma once
// The hand-over from the level selection to the game: a chosen tile becomes the current level
// panel and the game controller opens the game panel out of it.
namespace base {
class Game;
}

namespace levels {

class LevelPanel;

// Creates the game controller for `panel`, which is already the current level panel with
// its level id and tile number in the globals.
void StartLevel(base::Game& game, LevelPanel& panel);

}  // namespace levels
