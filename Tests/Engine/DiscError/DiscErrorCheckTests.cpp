// The disc-error check against injected drive states, and the read callbacks.
#include <gtest/gtest.h>

#include <thread>

#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Console/DVD/DVD.h"
#include "Console/DVD/DVDHost.h"
#include "Shell/Code/DemoManager.h"
#include "System/Core/ThreadMutex.h"
#include "System/File/DiscErrorScreen.h"
#include "System/File/ReadErrorCheck.h"

namespace {
// The test thread is the engine's main thread (the id is set once per process).
void BecomeMainThread() {
  static const bool s_bSet = (CThreadManager::SetMainThreadID(), true);
  (void)s_bSet;
}
}  // namespace

TEST(DiscErrorCheck, RetryPausesOnlyWhatPlaysAndResumesItOnRecovery) {
  BecomeMainThread();
  CMusic* music = CMusic::Get();
  music->Pause(E_MUSIC);
  const u32 musicResumes = music->m_Channels[E_MUSIC].m_uResumeCalls;
  const u32 ambientPauses = music->m_Channels[E_AMBIENT].m_uPauseCalls;
  const u32 shown = DiscErrorScreenShownCount(DISC_ERROR_CANNOT_READ);
  const u32 audioPauses = CAudio::Get()->m_uPauseAllCalls;
  CDemoManager::Get()->mDemoStartTimer = {3.0f, 10.0f, true};

  DVDHostSetDriveStatus(DVD_STATE_RETRY);
  std::thread recover([&] {
    while (DiscErrorScreenShownCount(DISC_ERROR_CANNOT_READ) < shown + 2) {
      std::this_thread::yield();
    }
    DVDHostSetDriveStatus(DVD_STATE_END);
  });
  WakeReadErrorCheckThread();
  recover.join();

  EXPECT_GE(DiscErrorScreenShownCount(DISC_ERROR_CANNOT_READ), shown + 2);
  EXPECT_EQ(music->m_Channels[E_AMBIENT].m_uPauseCalls, ambientPauses + 1);
  EXPECT_FALSE(music->IsPaused(E_AMBIENT));
  EXPECT_TRUE(music->IsPaused(E_MUSIC)) << "paused before the check: stays paused";
  EXPECT_EQ(music->m_Channels[E_MUSIC].m_uResumeCalls, musicResumes);
  EXPECT_EQ(CAudio::Get()->m_uPauseAllCalls, audioPauses + 1);
  EXPECT_FALSE(CAudio::ms_bIsPaused);
  const CCountdownTimer& timer = CDemoManager::Get()->mDemoStartTimer;
  EXPECT_FLOAT_EQ(timer.m_fCurrTime, 10.0f);
  EXPECT_TRUE(timer.m_TimerOn);
  music->Resume(E_MUSIC);
}

TEST(DiscErrorCheck, NoDiscThenRetrySwitchesPictureWithoutResuming) {
  BecomeMainThread();
  CMusic* music = CMusic::Get();
  const u32 resumes = music->m_Channels[E_AMBIENT].m_uResumeCalls;
  const u32 insert = DiscErrorScreenShownCount(DISC_ERROR_INSERT_DISC);
  const u32 unreadable = DiscErrorScreenShownCount(DISC_ERROR_CANNOT_READ);
  u32 resumesWhileSwitching = 0;
  DVDHostSetDriveStatus(DVD_STATE_NO_DISK);
  std::thread drive([&] {
    while (DiscErrorScreenShownCount(DISC_ERROR_INSERT_DISC) == insert) std::this_thread::yield();
    DVDHostSetDriveStatus(DVD_STATE_RETRY);
    while (DiscErrorScreenShownCount(DISC_ERROR_CANNOT_READ) == unreadable) std::this_thread::yield();
    resumesWhileSwitching = music->m_Channels[E_AMBIENT].m_uResumeCalls - resumes;
    DVDHostSetDriveStatus(DVD_STATE_END);
  });
  WakeReadErrorCheckThread();
  drive.join();
  EXPECT_EQ(resumesWhileSwitching, 0u);
  EXPECT_EQ(music->m_Channels[E_AMBIENT].m_uResumeCalls, resumes + 1);
}

TEST(DiscErrorCheck, OtherDriveStatesAreNotErrors) {
  const u32 shown = DiscErrorScreenShownCount(DISC_ERROR_INSERT_DISC) + DiscErrorScreenShownCount(DISC_ERROR_CANNOT_READ);
  for (s32 status : {DVD_STATE_END, DVD_STATE_COVER_OPEN}) {
    DVDHostSetDriveStatus(status);
    WakeReadErrorCheckThread();
  }
  DVDHostSetDriveStatus(DVD_STATE_END);
  EXPECT_EQ(DiscErrorScreenShownCount(DISC_ERROR_INSERT_DISC) + DiscErrorScreenShownCount(DISC_ERROR_CANNOT_READ), shown);
}

namespace {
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
  std::thread([&] { manager.CallFunctions(); }).join();
  EXPECT_EQ(gs_iCalls, 0) << "not on the main thread";
  manager.CallFunctions();
  EXPECT_EQ(gs_iCalls, 13);
  EXPECT_TRUE(manager.RemoveReadCallback(CountCall));
  EXPECT_TRUE(manager.AddReadCallback(OtherCall)) << "the freed slot is reused";
  manager.ClearAll();
  EXPECT_FALSE(manager.RemoveReadCallback(OtherCall));
}
