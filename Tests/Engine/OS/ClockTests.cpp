/*
 * Drives CSystem::TickAt with chosen millisecond readings in place of a real clock and checks the
 * step it returns and the counters it keeps. With the default fixed step a tick returns 1/30 of a
 * second whatever the reading; with m_fSystemStep at 0 it returns the measured time. Each test
 * makes its own CSystem, since results depend on the ticks before.
 */
#include <gtest/gtest.h>

#include "System/OS/System.h"

TEST(Clock, FixedStepIgnoresTheClock) {
  CSystem clock;
  const u32 times[] = {100, 100, 5000, 5001, 90000, 3};
  for (u32 t : times) {
    EXPECT_EQ(clock.TickAt(t), 0.033333335f);
  }
  EXPECT_EQ(clock.m_FramesElapsed, 6u);
  EXPECT_EQ(clock.m_StableFrameCounter, 6u);
}

TEST(Clock, RealTimeStepStartsAtZero) {
  CSystem clock;
  clock.m_fSystemStep = 0.0f;
  EXPECT_EQ(clock.TickAt(1000), 0.0f);
  EXPECT_FLOAT_EQ(clock.TickAt(1040), 0.040f);
  EXPECT_FLOAT_EQ(clock.TickAt(1040), 0.0f);
  EXPECT_FLOAT_EQ(clock.m_DeltaTime, 0.0f);
  // Across the 32-bit wrap the difference is taken unsigned.
  clock.TickAt(0xFFFFFFF0u);
  // 0x10 - 0xFFFFFFF0 is 0x20, or 32 ms.
  EXPECT_FLOAT_EQ(clock.TickAt(0x10u), 0.032f);
}

TEST(Clock, LastFrameTimeIsRealEvenWithTheFixedStep) {
  CSystem clock;
  clock.TickAt(500);
  EXPECT_EQ(clock.TickAt(750), 0.033333335f);
  EXPECT_FLOAT_EQ(clock.m_LastFrameTime, 0.25f);
}

TEST(Clock, FramesPerSecondRollsOverAfterMoreThanASecond) {
  CSystem clock;
  clock.TickAt(0);
  for (u32 t = 100; t <= 1000; t += 100) {
    clock.TickAt(t);
  }
  EXPECT_EQ(clock.m_FramesPerSecond, 0) << "exactly 1000 ms is not more than a second";
  EXPECT_EQ(clock.m_FrameCounter, 11);
  clock.TickAt(1001);
  // The eleven ticks from 0 to 1000 are published at 1001, and that tick counts as the first of
  // the new second.
  EXPECT_EQ(clock.m_FramesPerSecond, 11);
  EXPECT_EQ(clock.m_FrameCounter, 1);
}

TEST(Clock, ElapsedTimeIsTheAbsoluteDistance) {
  CSystem clock;
  clock.TickAt(10000);
  struct {
    u32 since;
    s32 expected;
  } cases[] = {{9000, 1000}, {10005, 5}, {10000, 0}, {0, 10000}};
  for (const auto& c : cases) {
    EXPECT_EQ(clock.ElapsedTime(c.since), c.expected) << c.since;
  }
  clock.TickAt(5);
  // 0xFFFFFFFB read as signed is -5, and from there to 5 is 10.
  EXPECT_EQ(clock.ElapsedTime(0xFFFFFFFBu), 10) << "the signed difference wraps";
}

TEST(Clock, TimersUseRealTimeAndTheStep) {
  CSystem clock;
  CSystem* saved = CSystem::s_pCSystem;
  CSystem::s_pCSystem = &clock;
  clock.TickAt(0);
  clock.TickAt(500);

  CGameTimer gameTimer;
  gameTimer.UpdateTimer();
  EXPECT_FLOAT_EQ(gameTimer.m_fTimer, 0.5f);

  CCountdownTimer countdown;
  countdown.m_fCurrTime = 0.05f;
  EXPECT_FALSE(countdown.UpdateAndTestTimer()) << "a timer that is off never fires";
  EXPECT_FLOAT_EQ(countdown.m_fCurrTime, 0.05f);
  countdown.m_TimerOn = 1;
  EXPECT_FALSE(countdown.UpdateAndTestTimer());
  // 0.05 less one step of 1/30 leaves about 0.017, and the second step takes it below zero.
  EXPECT_TRUE(countdown.UpdateAndTestTimer());
  CSystem::s_pCSystem = saved;
}
