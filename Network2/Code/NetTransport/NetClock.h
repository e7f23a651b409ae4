// The time the networking layer's time-outs count in: milliseconds of the frame clock, or
// of the OS tick before the system clock exists.
#pragma once

#include "Console/Types.h"

u32 NetGetTime();

// At least duration ms have passed since the time since (across the clock's wrap).
inline bool NetTimeHasPassed(u32 since, u32 duration) {
  return static_cast<s32>(NetGetTime() - since) >= static_cast<s32>(duration);
}
