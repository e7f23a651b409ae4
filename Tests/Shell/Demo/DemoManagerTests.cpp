// The attract demo: the idle countdown at 30 updates a second, what holds it off, the launch,
// and the buttons and the timer that end a demo.
#include <gtest/gtest.h>

#include "Shell/Code/DemoManager.h"
#include "Shell/Code/ShManager.h"
#include "Shell/ShellTestDisc.h"
#include "Support/DiscTestEnvironment.h"
#include "System/IO/InputSys.h"

namespace {
// Steps the demo manager one update at a time and checks when it launches a demo, what delays the
// launch and what ends a running demo. The manager calls Launch, which records the call in these
// globals and returns the answer the test has chosen; that answer decides whether demo mode is
// entered. The manager and the pads are shared between tests, so the fixture resets them around
// each one.
int g_iLaunches = 0;
int g_iLastTest = -1;
int g_iLaunchAnswer = 1;
int Launch(int test) {
  ++g_iLaunches;
  g_iLastTest = test;
  return g_iLaunchAnswer;
}

class DemoManagerTest : public CShellTestOn<CDiscTest> {
 protected:
  void SetUp() override {
    CShellTestOn<CDiscTest>::SetUp();
    StartShell();
    g_iLaunches = 0;
    g_iLastTest = -1;
    g_iLaunchAnswer = 1;
    // The count lives in the shared manager, so without this reset a launch in an earlier test
    // would still be included.
    Demo().mDemoCount = 0;
    // The demo's length is given in seconds: 60 of them are 1800 updates.
    Demo().Init(Launch, 60.0f);
    Demo().InitDemoParameters();
    CInputSys::Get()->ClearAllLatchedButtons();
    Pad(0) = CPad();
  }
  void TearDown() override {
    Pad(0) = CPad();
    Demo().mDemoMode = DEMO_MODE_OFF;
    CShellTestOn<CDiscTest>::TearDown();
  }
  static CDemoManager& Demo() { return *CDemoManager::Get(); }
  static CPad& Pad(int i) { return CInputSys::Get()->m_aPads[i]; }
  // Front-end updates until the launcher is called (at most limit); the count.
  static int UpdatesToLaunch(int limit) {
    // Returns 0 if the limit is reached first. The launch counter isn't cleared here, so a test
    // that measures again after a launch must reset it, or the first update would count.
    for (int i = 1; i <= limit; ++i) {
      Demo().CheckToStartDemo();
      if (g_iLaunches != 0) {
        return i;
      }
    }
    return 0;
  }
};

TEST_F(DemoManagerTest, WithoutInputTheLauncherIsCalledAfterThirtySeconds) {
  // Thirty seconds at 30 updates each are 900.
  EXPECT_NEAR(UpdatesToLaunch(2000), 900, 1);
  EXPECT_EQ(g_iLastTest, 0);
  EXPECT_EQ(Demo().mDemoMode, DEMO_MODE_NORMAL);
  EXPECT_EQ(Demo().mDemoCount, 1);
  EXPECT_EQ(Demo().CheckToStartDemo(), 0) << "a running demo starts none";
}

TEST_F(DemoManagerTest, AHeldShoulderOrAnOpenMessageBoxHoldsTheDemoOff) {
  Pad(0).m_iHeldNowUnmapped = 1u << PAD_L;
  // The limit of 1000 lies beyond the 900 updates of an idle countdown, so 0 means the launch was
  // really held off.
  EXPECT_EQ(UpdatesToLaunch(1000), 0);
  Pad(0).m_iHeldNowUnmapped = 0;
  CShManager::Get()->m_cScreenMessageBox.m_bIsActive = true;
  EXPECT_EQ(UpdatesToLaunch(1000), 0);
  CShManager::Get()->m_cScreenMessageBox.m_bIsActive = false;
  EXPECT_NEAR(UpdatesToLaunch(2000), 900, 1) << "each held-off frame restarts the countdown";
}

TEST_F(DemoManagerTest, ALauncherThatStartsNothingLeavesTheModeOffAndTheCountdownStopped) {
  g_iLaunchAnswer = 0;
  EXPECT_NEAR(UpdatesToLaunch(2000), 900, 1);
  EXPECT_EQ(Demo().mDemoMode, DEMO_MODE_OFF);
  g_iLaunches = 0;
  EXPECT_EQ(UpdatesToLaunch(2000), 0) << "stopped until the parameters are set again";
}

TEST_F(DemoManagerTest, ButtonsAndTheTimerEndADemoWithTheirCodes) {
  ASSERT_NE(UpdatesToLaunch(2000), 0);
  EXPECT_EQ(Demo().CheckToLeaveDemo(), 0);
  // The press comes from the third pad, so a normal demo isn't ended by the first pad alone.
  Pad(2).m_iLatchedUnmapped = 1u << PAD_X;
  EXPECT_EQ(Demo().CheckToLeaveDemo(), 103);
  EXPECT_EQ(Pad(2).m_iLatchedUnmapped, 0u) << "the press reaches nothing else";
  Pad(2) = CPad();

  Demo().mDemoMode = DEMO_MODE_TEST;
  Pad(0).m_iLatchedUnmapped = (1u << PAD_X) | (1u << PAD_A);
  EXPECT_EQ(Demo().CheckToLeaveDemo(), 105);
  EXPECT_EQ(Pad(0).m_iLatchedUnmapped, 1u << PAD_X) << "a test demo takes only A";
  Pad(0).m_iLatchedUnmapped = 0;

  // Starts at 1 so that the call which ends the loop is counted too.
  int updates = 1;
  while (Demo().CheckToLeaveDemo() == 0 && updates < 5000) {
    ++updates;
  }
  EXPECT_NEAR(updates, 60 * 30 - 2, 2) << "time up after the demo's length";
  // The time-up code is returned again on later calls, until InitDemoParameters restarts the
  // timer.
  EXPECT_EQ(Demo().CheckToLeaveDemo(), 102);
  Demo().InitDemoParameters();
  EXPECT_EQ(Demo().CheckToLeaveDemo(), 0);
}
}  // namespace
