/*
 * Supplies the tick count from one of two sources, picked at each call by the fast option: the
 * monotonic clock, measured from a base fixed at its first use, or a counter that moves only
 * through OSHostAdvanceFastTime. The counter holds half ticks, so fields that end on half a tick
 * add up without drift: one NTSC field stores 2,027,025 and reads as 1,013,512.
 */
#include "Console/OS/OSTime.h"

#include <atomic>
#include <chrono>

#include "Console/Host/Options.h"
#include "Console/OS/OSInternal.h"

namespace {
const u32 kBusClock = 243000000;

// Fast mode's virtual time in half ticks: an NTSC field is 1,013,512.5 ticks.
std::atomic<s64> s_fastHalfTicks{0};

std::chrono::steady_clock::time_point RealBase() {
  static const std::chrono::steady_clock::time_point s_base = std::chrono::steady_clock::now();
  return s_base;
}

// The timer clock is 60,750,000 Hz: 243 ticks every 4,000 ns.
OSTime NanosecondsToTicks(s64 ns) { return ns / 4000 * 243 + ns % 4000 * 243 / 4000; }
}  // namespace

u32 OSGetBusClock() { return kBusClock; }

OSTime OSGetTime() {
  if (HostGetOptions().fast) {
    return s_fastHalfTicks.load() / 2;
  }
  const auto elapsed = std::chrono::steady_clock::now() - RealBase();
  return NanosecondsToTicks(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count());
}

u32 OSHostGetWallMilliseconds() {
  const auto elapsed = std::chrono::steady_clock::now() - RealBase();
  return static_cast<u32>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

OSTick OSGetTick() { return static_cast<OSTick>(OSGetTime()); }

// Fixes the base now; otherwise the first time query would become time 0.
void OSHostStartTime() { RealBase(); }

void OSHostAdvanceFastTime(s64 halfTicks) { s_fastHalfTicks += halfTicks; }
