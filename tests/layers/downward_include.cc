// Compiled against the data layer's include root: the engine and the configuration sit
// below it, so these are found.
#include "config/Config.h"
#include "engine/Geometry.h"
