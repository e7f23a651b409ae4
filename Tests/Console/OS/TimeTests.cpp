// The time base in real mode and its conversions (fast mode is tested with the retraces).
#include <gtest/gtest.h>

#include <chrono>

#include "Console/OS/OS.h"

namespace {
// Checks the conversions between ticks and units of time, then compares OSGetTime with the host's
// steady clock. The timer runs at a quarter of the bus clock, 243000000 / 4 = 60750000 ticks a
// second.
TEST(Time, ConversionsUseTheTimerClock) {
  EXPECT_EQ(OSGetBusClock(), 243000000u);
  EXPECT_EQ(OS_TIMER_CLOCK, 60750000u);
  struct Case {
    OSTime got;
    OSTime expected;
  };
  // A millisecond is 60750 ticks and 4000 ns are 243. Going back, fractions are dropped: one tick
  // short of 4 ms gives 3.
  const Case cases[] = {
      {OSSecondsToTicks(2), 121500000},
      {OSMillisecondsToTicks(1), 60750},
      {OSMillisecondsToTicks(100000), 6075000000},  // past 32 bits
      {OSMicrosecondsToTicks(1000), 60750},
      {OSNanosecondsToTicks(4000), 243},
      {OSTicksToSeconds(121500000), 2},
      {OSTicksToMilliseconds(60750 * 3 + 60749), 3},
      {OSTicksToMilliseconds(6075000000), 100000},
      {OSTicksToMicroseconds(60750000), 1000000},
      {OSTicksToNanoseconds(243), 4000},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
  }
}

TEST(Time, RealTimeFollowsTheMonotonicClock) {
  OSInit();
  const auto before = std::chrono::steady_clock::now();
  const OSTime start = OSGetTime();
  OSSleepMilliseconds(30);
  const OSTime end = OSGetTime();
  const auto after = std::chrono::steady_clock::now();
  const auto outer = std::chrono::duration_cast<std::chrono::milliseconds>(after - before).count();
  EXPECT_GE(OSTicksToMilliseconds(end - start), 30);
  // The steady clock was read outside both OSGetTime calls, so its span is the upper bound.
  EXPECT_LE(OSTicksToMilliseconds(end - start), outer);
  const OSTick tick = OSGetTick();
  const OSTime time = OSGetTime();
  // The tick is read first, and the unsigned subtraction stays right when the low 32 bits wrap
  // between the reads.
  EXPECT_LE(static_cast<OSTick>(time) - tick, static_cast<OSTick>(OSMillisecondsToTicks(100)))
      << "the tick is the low half of the time";
}
}  // namespace
