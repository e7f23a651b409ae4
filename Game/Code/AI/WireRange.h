// The range check that readers of replicated poker state make on every value from a peer.
#pragma once

#include "Console/Types.h"

inline bool gWireInRange(s32 value, s32 low, s32 high) { return value >= low && value <= high; }
