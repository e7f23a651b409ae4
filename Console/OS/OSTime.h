// The time base: a 64-bit tick count at a quarter of the bus clock.
// Real mode: the monotonic clock since the process started. Fast mode (--fast): virtual
// time that starts at 0 and advances by exactly one field at each retrace.
#pragma once

#include "Console/Types.h"

typedef s64 OSTime;
typedef u32 OSTick;

u32 OSGetBusClock();
#define OS_TIMER_CLOCK (OSGetBusClock() / 4)

OSTime OSGetTime();
// The low 32 bits of OSGetTime.
OSTick OSGetTick();
// Wall time in milliseconds (the monotonic clock since the process started, truncated to 32
// bits), in fast mode too.
u32 OSHostGetWallMilliseconds();

inline OSTime OSTicksToSeconds(OSTime ticks) { return ticks / OS_TIMER_CLOCK; }
inline OSTime OSTicksToMilliseconds(OSTime ticks) { return ticks / (OS_TIMER_CLOCK / 1000); }
inline OSTime OSTicksToMicroseconds(OSTime ticks) { return ticks * 8 / (OS_TIMER_CLOCK / 125000); }
inline OSTime OSTicksToNanoseconds(OSTime ticks) { return ticks * 8000 / (OS_TIMER_CLOCK / 125000); }
inline OSTime OSSecondsToTicks(OSTime seconds) { return seconds * OS_TIMER_CLOCK; }
inline OSTime OSMillisecondsToTicks(OSTime ms) { return ms * (OS_TIMER_CLOCK / 1000); }
inline OSTime OSMicrosecondsToTicks(OSTime us) { return us * (OS_TIMER_CLOCK / 125000) / 8; }
inline OSTime OSNanosecondsToTicks(OSTime ns) { return ns * (OS_TIMER_CLOCK / 125000) / 8000; }
