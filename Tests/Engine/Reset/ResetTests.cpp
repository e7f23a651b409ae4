// Reset-button and power handling: the retrace check's edges, the permission, and the
// sequences that end the process.
#include <gtest/gtest.h>
#include <unistd.h>

#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Support/AudioTestEnvironment.h"
#include "Console/OS/OS.h"
#include "System/Core/SysAssert.h"
#include "System/Core/ThreadMutex.h"
#include "System/Platform/LotCheck.h"

namespace {
// The static initialiser runs SetMainThreadID once per process; the comma operator then gives the
// bool its value. Later calls find it set and do nothing, so SetUp can call this as often as it
// likes.
void BecomeMainThread() {
  static const bool s_bSet = (CThreadManager::SetMainThreadID(), true);
  (void)s_bSet;
}

void Retrace(u32 count) { LotCheckStatusRefresh(count); }

class ResetTest : public testing::Test {
 protected:
  // The flags are globals that outlive a test, so the same reset serves before a test, after it
  // and between the passes of a loop.
  void SetUp() override {
    BecomeMainThread();
    g_ResetIsAllowed = 1;
    g_ResetButton = 0;
    g_Reset = 0;
    OSHostSetResetButton(false);
  }
  void TearDown() override { SetUp(); }
};
}  // namespace

TEST_F(ResetTest, PressWhileNotAllowedIsIgnored) {
  g_ResetIsAllowed = 0;
  OSHostSetResetButton(true);
  Retrace(1);
  OSHostSetResetButton(false);
  Retrace(2);
  EXPECT_EQ(g_ResetButton, 0);
  EXPECT_EQ(g_Reset, 0);
}

// The press counts on release: two retraces see the button held, the third sees it let go, and
// g_Reset is then 1 with or without tracing.
TEST_F(ResetTest, APressIsATraceOnly) {
  for (const bool bTraced : {false, true}) {
    SysSetTraceEnabled(bTraced);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    OSHostSetResetButton(true);
    Retrace(1);
    Retrace(2);
    OSHostSetResetButton(false);
    Retrace(3);
    const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    SysSetTraceEnabled(false);
    EXPECT_EQ(g_Reset, 1);
    EXPECT_EQ(out.find("Reset!") != std::string::npos, bTraced) << out;
    if (!bTraced) {
      EXPECT_EQ(out, "");
    }
    // The pass leaves g_Reset at 1, which would make the next pass succeed without a press.
    SetUp();
  }
}

// Permission is taken away between press and release. The release still sets g_Reset, but
// LotCheckUpdate has to return without acting on it.
TEST_F(ResetTest, ReleaseWhileNotAllowedArmsARestartThatWaitsForPermission) {
  OSHostSetResetButton(true);
  Retrace(1);
  EXPECT_EQ(g_ResetButton, 1);
  g_ResetIsAllowed = 0;
  OSHostSetResetButton(false);
  Retrace(2);
  EXPECT_EQ(g_Reset, 1);
  StartTestAudio();
  CMusic::Get()->SetVolume(E_MUSIC, 70.0f, 0.0f);
  LotCheckUpdate();  // not allowed: returns, still armed
  EXPECT_EQ(g_Reset, 1);
  EXPECT_FLOAT_EQ(CMusic::Get()->GetVolume(E_MUSIC), 70.0f) << "the sound is not silenced yet";
}

// Status 3 is reached if SetupForRestart returns, so a restart that does not end the process fails
// the test.
TEST_F(ResetTest, ReturnToMenuEndsWithStatusZero) {
  EXPECT_EXIT(
      {
        SetupForRestart(true);
        _exit(3);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(ResetTest, PowerRequestShutsDownWithStatusZero) {
  EXPECT_EXIT(
      {
        PowerOffCallback();
        Retrace(1);
        LotCheckUpdate();
      },
      testing::ExitedWithCode(0), "");
}

// Status 3 means the music volume was touched while not allowed, status 4 that the kept request
// did not end the process once permission came back.
TEST_F(ResetTest, PowerRequestDuringASaveErrorIsKeptUntilAllowed) {
  EXPECT_EXIT(
      {
        StartTestAudio();
        CMusic::Get()->SetVolume(E_MUSIC, 70.0f, 0.0f);
        g_ResetIsAllowed = 0;
        PowerOffCallback();
        LotCheckUpdate();
        if (CMusic::Get()->GetVolume(E_MUSIC) != 70.0f) {
          _exit(3);
        }
        g_ResetIsAllowed = 1;
        LotCheckUpdate();
        _exit(4);
      },
      testing::ExitedWithCode(0), "");
}
