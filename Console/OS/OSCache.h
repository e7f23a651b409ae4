// The data cache. The PC keeps its caches coherent: these do nothing.
#pragma once

#include "Console/Types.h"

inline void DCFlushRange(void*, u32) {}
inline void DCInvalidateRange(void*, u32) {}
inline void DCStoreRange(void*, u32) {}
