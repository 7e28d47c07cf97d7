// Compiled against the data layer's include root: the game's base sits above it, so this
// include must not be found.
#include "base/Game.h"
