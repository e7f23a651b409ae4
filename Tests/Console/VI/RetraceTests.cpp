// Retraces in fast mode (on the waiting thread, in virtual time) and in real mode (from
// the timer thread), frames, and the power and reset requests they deliver.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "Console/Host/Options.h"
#include "Console/OS/OS.h"
#include "Console/VI/VI.h"

namespace {
// Records each callback with the retrace count and time it saw, then checks the order of these
// events. In fast mode VIWaitForRetrace itself runs the callbacks and moves virtual time on, so
// results are exact and need no locking. In real mode a timer thread runs them, so that test works
// in a child process and reports through its exit code and error output.
enum EventKind { PRE, POST, POWER, RESET };

struct Event {
  EventKind kind;
  u32 count;
  OSTime time;
};

Event s_events[16];
int s_eventCount = 0;

// Events past the sixteenth are dropped, so a test that needs more retraces must enlarge the array
// and this bound together.
void Record(EventKind kind, u32 count) {
  if (s_eventCount < 16) {
    s_events[s_eventCount++] = {kind, count, OSGetTime()};
  }
}

void OnPre(u32 count) { Record(PRE, count); }
void OnPost(u32 count) { Record(POST, count); }
void OnPower() { Record(POWER, VIGetRetraceCount()); }
void OnReset() { Record(RESET, VIGetRetraceCount()); }

class FastRetraceTest : public ::testing::Test {
 protected:
  // Fast mode is chosen before OSInit and VIInit run. The event count is cleared before the
  // callbacks go in, so a test starts with an empty record.
  void SetUp() override {
    HostGetOptions().fast = true;
    OSInit();
    VIInit();
    s_eventCount = 0;
    VISetPreRetraceCallback(OnPre);
    VISetPostRetraceCallback(OnPost);
  }
  // The callbacks and options outlive the test, so both are put back.
  void TearDown() override {
    VISetPreRetraceCallback(nullptr);
    VISetPostRetraceCallback(nullptr);
    HostGetOptions() = HostOptions();
  }
};

TEST_F(FastRetraceTest, EachWaitIsOneRetracePreThenPostAndOneFieldOfTime) {
  const u32 count = VIGetRetraceCount();
  const OSTime start = OSGetTime();
  VIWaitForRetrace();
  VIWaitForRetrace();
  ASSERT_EQ(s_eventCount, 4);
  const EventKind kinds[] = {PRE, POST, PRE, POST};
  // The count rises between the two callbacks: starting from 10, they see 10, 11, 11 and 12.
  const u32 counts[] = {count, count + 1, count + 1, count + 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s_events[i].kind, kinds[i]) << i;
    EXPECT_EQ(s_events[i].count, counts[i]) << i;
  }
  EXPECT_EQ(s_events[0].time, start) << "the pre-retrace callback sees the time before the field";
  const OSTime firstField = s_events[1].time - start;
  // A field lasts 1001/60000 s, which is 1013512.5 ticks at 60.75 MHz, so either rounding is
  // right. The half tick has to be carried over, or two fields would not come to 2027025.
  EXPECT_TRUE(firstField == 1013512 || firstField == 1013513) << firstField;
  EXPECT_EQ(s_events[3].time - start, 2027025) << "two NTSC fields are exactly 1001/30000 s";
  EXPECT_EQ(OSGetTime() - start, 2027025);
  EXPECT_EQ(VIGetRetraceCount(), count + 2);
}

TEST_F(FastRetraceTest, VideoModesGiveTheirFormatSizeAndField) {
  struct Case {
    HostVideo video;
    u32 tvFormat;
    u16 height;
    OSTime twoFields;
  };
  // Two PAL fields take 2/50 s, or 2430000 ticks at 60.75 MHz. Measuring in pairs avoids the half
  // tick of a single NTSC field.
  const Case cases[] = {
      {HostVideo::Ntsc, VI_NTSC, 480, 2027025},
      {HostVideo::Pal, VI_PAL, 528, 2430000},
      {HostVideo::EuRgb60, VI_EURGB60, 480, 2027025},
  };
  for (const Case& c : cases) {
    // Changed after VIInit on purpose: the mode is read from the options as they stand.
    HostGetOptions().video = c.video;
    SCOPED_TRACE(c.tvFormat);
    EXPECT_EQ(VIGetTvFormat(), c.tvFormat);
    EXPECT_EQ(VIHostGetVideoMode().width, 640);
    EXPECT_EQ(VIHostGetVideoMode().height, c.height);
    const OSTime start = OSGetTime();
    VIWaitForRetrace();
    VIWaitForRetrace();
    EXPECT_EQ(OSGetTime() - start, c.twoFields);
  }
}

TEST_F(FastRetraceTest, FramesDeliverAPowerRequestAtTheRetraceAfterTheNthFlush) {
  // The limit is compared with the running frame count, which earlier tests may have raised, so it
  // is set three frames ahead of it.
  HostGetOptions().frames = VIHostGetFrameCount() + 3;
  OSSetPowerCallback(OnPower);
  for (int frame = 1; frame <= 2; ++frame) {
    VIFlush();
    VIWaitForRetrace();
  }
  VIFlush();
  // Two retraces have left four events here, and the flush alone must add none. The next retrace
  // then adds the pre-retrace, power and post-retrace events at 4, 5 and 6.
  const int beforeRetrace = s_eventCount;
  for (int i = 0; i < beforeRetrace; ++i) {
    EXPECT_NE(s_events[i].kind, POWER);
  }
  const u32 count = VIGetRetraceCount();
  VIWaitForRetrace();
  ASSERT_EQ(s_eventCount, beforeRetrace + 3);
  EXPECT_EQ(s_events[beforeRetrace].kind, PRE);
  EXPECT_EQ(s_events[beforeRetrace + 1].kind, POWER);
  EXPECT_EQ(s_events[beforeRetrace + 1].count, count + 1) << "after the count, before the post-retrace callback";
  EXPECT_EQ(s_events[beforeRetrace + 2].kind, POST);

  // The callback was used up; later frames raise nothing more.
  EXPECT_EQ(OSSetPowerCallback(nullptr), nullptr);
  VIFlush();
  VIWaitForRetrace();
}

TEST_F(FastRetraceTest, AResetPressGoesToTheResetCallbackOnce) {
  OSSetResetCallback(OnReset);
  EXPECT_FALSE(OSGetResetButtonState());
  OSHostSetResetButton(true);
  EXPECT_TRUE(OSGetResetButtonState());
  EXPECT_EQ(s_eventCount, 0) << "delivered on the retrace path only";
  VIWaitForRetrace();
  VIWaitForRetrace();
  int resets = 0;
  for (int i = 0; i < s_eventCount; ++i) {
    resets += s_events[i].kind == RESET ? 1 : 0;
  }
  EXPECT_EQ(resets, 1) << "a held button is one press";
  // Index 1 lies between the first retrace's pre and post callbacks, the same place as a power
  // request.
  EXPECT_EQ(s_events[1].kind, RESET);

  OSHostSetResetButton(false);
  EXPECT_FALSE(OSGetResetButtonState());
  // Has to be set again, since the first press used it up.
  OSSetResetCallback(OnReset);
  s_eventCount = 0;
  OSHostSetResetButton(true);
  OSHostSetResetButton(false);
  VIWaitForRetrace();
  // The three are pre-retrace, reset and post-retrace: the press is remembered although the button
  // is up again by then.
  EXPECT_EQ(s_eventCount, 3) << "a short press between two retraces still counts";
  EXPECT_EQ(OSSetResetCallback(nullptr), nullptr) << "the callback was used up";
}

// A buffer set as next becomes current only at a flush, so b stays next while a is shown. The two
// variables only lend their addresses.
TEST_F(FastRetraceTest, FlushShowsTheNextFrameBufferAndCountsAFrame) {
  int a = 0;
  int b = 0;
  const u32 frames = VIHostGetFrameCount();
  VISetNextFrameBuffer(&a);
  VIFlush();
  VISetNextFrameBuffer(&b);
  EXPECT_EQ(VIGetCurrentFrameBuffer(), &a);
  EXPECT_EQ(VIGetNextFrameBuffer(), &b);
  VIFlush();
  EXPECT_EQ(VIGetCurrentFrameBuffer(), &b);
  EXPECT_EQ(VIHostGetFrameCount(), frames + 2);
  VISetBlack(TRUE);
  EXPECT_TRUE(VIHostIsBlack());
  VISetBlack(FALSE);
  EXPECT_FALSE(VIHostIsBlack());
}

// Real mode runs in a child process: its timer thread lasts for the rest of the process.
std::atomic<u32> s_postCount{0};
std::thread::id s_postThread;
std::thread::id s_mainThread;

void OnRealPost(u32) {
  s_postThread = std::this_thread::get_id();
  ++s_postCount;
}

void OnRealPower() {
  // The request arrives before its own retrace's post callback, so s_postThread was set by an
  // earlier retrace. Comparing it with the main thread as well rules out callbacks made by the
  // waiting thread.
  const bool fromTimer = std::this_thread::get_id() == s_postThread && s_postThread != s_mainThread;
  std::fprintf(stderr, "power after %u frames, %s\n", VIHostGetFrameCount(),
               fromTimer ? "from the timer thread" : "from the waiting thread");
  // Ends the child at once, without the normal exit clean-up, while the timer thread is still
  // running.
  _exit(0);
}

// The child's exit code tells the outcome: 0 from the power callback, 1 for bad retraces, 2 when
// no request came.
void RunRealMode() {
  s_mainThread = std::this_thread::get_id();
  // A plain 3 is enough, as the child's frame count starts from zero.
  HostGetOptions().frames = 3;
  OSInit();
  VIInit();
  VISetPostRetraceCallback(OnRealPost);
  OSSetPowerCallback(OnRealPower);
  const OSTime start = OSGetTime();
  const u32 count = VIGetRetraceCount();
  VIWaitForRetrace();
  // Waiting with interrupts disabled gives them up to the retrace.
  const BOOL level = OSDisableInterrupts();
  VIWaitForRetrace();
  OSRestoreInterrupts(level);
  const u32 waited = VIGetRetraceCount() - count;
  const s64 ms = OSTicksToMilliseconds(OSGetTime() - start);
  // The first wait may begin just before a retrace, so two waits promise only one whole field,
  // about 16.7 ms, hence the bound of 16.
  if (waited < 2 || s_postCount < 2 || s_postThread == std::this_thread::get_id() || ms < 16) {
    std::fprintf(stderr, "bad retraces: %u waited, %u callbacks, %lld ms\n", waited, s_postCount.load(),
                 static_cast<long long>(ms));
    _exit(1);
  }
  for (int frame = 0; frame < 3; ++frame) {
    VIFlush();
    VIWaitForRetrace();
  }
  // Reached only if the third flush and its retrace brought no power request, as the callback
  // doesn't return.
  std::fprintf(stderr, "no power request\n");
  _exit(2);
}

TEST(RealRetrace, ATimerThreadMakesTheRetracesAndDeliversThePowerRequest) {
  // This style runs the test program afresh for the child instead of only forking, so no state
  // from the fast tests is carried into it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunRealMode(), ::testing::ExitedWithCode(0), "^power after 3 frames, from the timer thread\n$");
}
}  // namespace
