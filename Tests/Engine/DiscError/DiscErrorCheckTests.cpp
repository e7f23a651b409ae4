// The disc-error check against injected drive states, and the read callbacks.
#include <gtest/gtest.h>

#include <thread>

#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Console/DVD/DVD.h"
#include "Console/DVD/DVDHost.h"
#include "Shell/Code/DemoManager.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/EngineTestEnvironment.h"
#include "System/Core/ThreadMutex.h"
#include "System/File/DiscErrorScreen.h"
#include "System/File/ReadErrorCheck.h"

VORN_ENGINE_TEST_ENVIRONMENT();

namespace {
// The test thread is the engine's main thread (the id is set once per process).
void BecomeMainThread() {
  // The comma expression lets the initialiser of a static make the call, so it runs on the first
  // use only and later tests keep the same id.
  static const bool s_bSet = (CThreadManager::SetMainThreadID(), true);
  (void)s_bSet;
}
}  // namespace

TEST(DiscErrorCheck, RetryPausesAudioAndResumesItOnRecovery) {
  BecomeMainThread();
  StartTestAudio();
  // The counters keep growing across tests, so each test compares with the value at its own start.
  const u32 shown = DiscErrorScreenShownCount(DISC_ERROR_CANNOT_READ);
  CCountdownTimer& countdown = CDemoManager::Get()->mDemoStartTimer;
  // Starting at 3 of 10 seconds makes the restart visible: after recovery the timer must stand at
  // 10 again, still running.
  countdown.m_fCurrTime = 3.0f;
  countdown.m_fInitTime = 10.0f;
  countdown.m_TimerOn = true;
  bool pausedDuringError = false;

  DVDHostSetDriveStatus(DVD_STATE_RETRY);
  // The drive recovers from a second thread, so its state can change while the check is under way.
  // Waiting for two more showings proves that the error lasted.
  std::thread recover([&] {
    while (DiscErrorScreenShownCount(DISC_ERROR_CANNOT_READ) < shown + 2) {
      std::this_thread::yield();
    }
    // Sampled before the drive recovers, because the audio may resume as soon as the state
    // changes.
    pausedDuringError = CAudio::ms_bIsPaused;
    DVDHostSetDriveStatus(DVD_STATE_END);
  });
  WakeReadErrorCheckThread();
  recover.join();

  EXPECT_GE(DiscErrorScreenShownCount(DISC_ERROR_CANNOT_READ), shown + 2);
  EXPECT_TRUE(pausedDuringError);
  EXPECT_FALSE(CAudio::ms_bIsPaused);
  const CCountdownTimer& timer = CDemoManager::Get()->mDemoStartTimer;
  EXPECT_FLOAT_EQ(timer.m_fCurrTime, 10.0f);
  EXPECT_TRUE(timer.m_TimerOn);
}

TEST(DiscErrorCheck, NoDiscThenRetrySwitchesPictureWithoutResuming) {
  BecomeMainThread();
  StartTestAudio();
  const u32 insert = DiscErrorScreenShownCount(DISC_ERROR_INSERT_DISC);
  const u32 unreadable = DiscErrorScreenShownCount(DISC_ERROR_CANNOT_READ);
  bool pausedWhileSwitching = false;
  DVDHostSetDriveStatus(DVD_STATE_NO_DISK);
  std::thread drive([&] {
    while (DiscErrorScreenShownCount(DISC_ERROR_INSERT_DISC) == insert) std::this_thread::yield();
    // The state changes only after the first picture was counted, so both errors are seen, one
    // after the other.
    DVDHostSetDriveStatus(DVD_STATE_RETRY);
    while (DiscErrorScreenShownCount(DISC_ERROR_CANNOT_READ) == unreadable) std::this_thread::yield();
    // Still paused at the second picture: going from one error to another is not a recovery.
    pausedWhileSwitching = CAudio::ms_bIsPaused;
    DVDHostSetDriveStatus(DVD_STATE_END);
  });
  WakeReadErrorCheckThread();
  drive.join();
  EXPECT_TRUE(pausedWhileSwitching);
  EXPECT_FALSE(CAudio::ms_bIsPaused);
}

TEST(DiscErrorCheck, OtherDriveStatesAreNotErrors) {
  // The sum of both counters changes if either picture is shown.
  const u32 shown = DiscErrorScreenShownCount(DISC_ERROR_INSERT_DISC) + DiscErrorScreenShownCount(DISC_ERROR_CANNOT_READ);
  for (s32 status : {DVD_STATE_END, DVD_STATE_COVER_OPEN}) {
    DVDHostSetDriveStatus(status);
    WakeReadErrorCheckThread();
  }
  // The loop ends with the cover open, so the drive is put back for the tests that follow.
  DVDHostSetDriveStatus(DVD_STATE_END);
  EXPECT_EQ(DiscErrorScreenShownCount(DISC_ERROR_INSERT_DISC) + DiscErrorScreenShownCount(DISC_ERROR_CANNOT_READ), shown);
}

namespace {
// The two callbacks add 1 and 10, so the total tells which ran: three of one and one of the other
// make 13.
int gs_iCalls = 0;
void CountCall() { ++gs_iCalls; }
void OtherCall() { gs_iCalls += 10; }
}  // namespace

TEST(ReadCallbacks, FourSlotsMainThreadOnly) {
  BecomeMainThread();
  CReadCallbackManager manager;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(manager.AddReadCallback(CountCall));
  EXPECT_TRUE(manager.AddReadCallback(OtherCall));
  EXPECT_FALSE(manager.AddReadCallback(CountCall)) << "a fifth is refused";
  gs_iCalls = 0;
  // The manager is full at this point, so a count of 0 can only come from the calling thread.
  std::thread([&] { manager.CallFunctions(); }).join();
  EXPECT_EQ(gs_iCalls, 0) << "not on the main thread";
  manager.CallFunctions();
  EXPECT_EQ(gs_iCalls, 13);
  EXPECT_TRUE(manager.RemoveReadCallback(CountCall));
  EXPECT_TRUE(manager.AddReadCallback(OtherCall)) << "the freed slot is reused";
  manager.ClearAll();
  EXPECT_FALSE(manager.RemoveReadCallback(OtherCall));
}
