#pragma once
// Both counters of the folded bar.
#include "screens/toppanel/LivesCounter.h"
#include "screens/toppanel/StarsCounter.h"
