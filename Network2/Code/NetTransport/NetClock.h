// The clocks the networking layer counts in, in milliseconds. NetGetTime: the frame clock (or
// the OS tick before the system clock exists), for what the console paces itself (searches,
// sending rates). NetGetLinkTime: wall time, for a link's time-outs (another console's
// silence, a handshake or an answer awaited), since the other consoles' traffic keeps wall
// time: the frame clock, but in a fast run, whose frame clock is virtual and runs ahead of
// that traffic, the real clock.
#pragma once

#include "Console/Types.h"

u32 NetGetTime();
u32 NetGetLinkTime();

// At least duration ms have passed since the time since (across the clock's wrap).
inline bool NetTimeHasPassed(u32 since, u32 duration) {
  return static_cast<s32>(NetGetTime() - since) >= static_cast<s32>(duration);
}
inline bool NetLinkTimeHasPassed(u32 since, u32 duration) {
  return static_cast<s32>(NetGetLinkTime() - since) >= static_cast<s32>(duration);
}
