/*
 * Exercises the script functions that report the network link's condition and move the shell in
 * and out of net mode. The fixture publishes a test console's link through the global flow
 * pointer, so the script calls and the checks look at the same object. Recording handlers turn
 * raised events into a list that is compared in order, and that list is cleared between the phases
 * of a test. Net-mode tasks are called by hand, with the console updated between calls, until
 * their parameters say they have ended.
 */
#include <gtest/gtest.h>

#include <memory>

#include "NetTransport/NetLink/CNetLinkFlow.h"
#include "Network/Transport/NetTestHarness.h"
#include "ShellEventRecorder.h"
#include "System/Config/EngineConfig.h"

namespace {

// A console's link flow published as the network start-up publishes it.
class NetLinkScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellForTest();
    m_pNet = std::make_unique<CTestConsole>();
    // The pointer refers to a member of the console, so it can only be published once the console
    // exists.
    CNetLinkFlow::g_pNetLinkFlow = &m_pNet->m_link;
  }
  void TearDown() override {
    // Unpublished before the console is destroyed, so the global never points into a freed link.
    CNetLinkFlow::g_pNetLinkFlow = nullptr;
    m_pNet.reset();
  }
  // Runs a net-mode task a frame at a time, the transport updating the flow, until it ends.
  int RunNetModeTask(const char* pTask, CTable& params, int iMaxFrames = 10) {
    int frames = 0;
    // Update runs only after a call that left the task running: a task that ends in its second
    // call returns 2 after one update. The result is -1 if it is still running after iMaxFrames
    // calls.
    while (frames < iMaxFrames) {
      ++frames;
      CallTask(pTask, params);
      if (TaskEnded(params)) {
        return frames;
      }
      m_pNet->Update();
    }
    return -1;
  }
  std::unique_ptr<CTestConsole> m_pNet;
};

TEST_F(NetLinkScripts, LinkTagsAreRaisedWithDefaultAsFallback) {
  CTable params;
  HandleEvents(params, {"Down", "Off", "None", "Fallback"});
  EXPECT_EQ(1, CallScript("HandleEventOnNetLinkState", &params));
  EXPECT_EQ(1, CallScript("HandleEventOnNetLinkMode", &params));
  EXPECT_EQ(1, CallScript("HandleEventOnNetLinkError", &params));
  EXPECT_TRUE(Recorded({"Down", "Off", "None"}));

  RecordedEvents().clear();
  CTable onlyDefault;
  HandleEvents(onlyDefault, {"Fallback"});
  // Default names the event to raise when the link state's own event finds no handler. The first
  // phase had a Fallback handler but no Default entry, so Fallback was not recorded there.
  onlyDefault.AddSysID(CStringToID("Default"), CStringToID("Fallback"));
  EXPECT_EQ(1, CallScript("HandleEventOnNetLinkState", &onlyDefault));
  EXPECT_TRUE(Recorded({"Fallback"}));

  RecordedEvents().clear();
  CTable unhandled;
  EXPECT_EQ(1, CallScript("HandleEventOnNetLinkState", &unhandled)) << "reported, and still 1";
  EXPECT_TRUE(RecordedEvents().empty());
}

TEST_F(NetLinkScripts, WithoutALinkFlowTheLinkReadsAsDown) {
  CNetLinkFlow::g_pNetLinkFlow = nullptr;
  CTable params;
  HandleEvents(params, {"Down", "Off"});
  EXPECT_EQ(1, CallScript("HandleEventOnNetLinkState", &params));
  EXPECT_EQ(1, CallScript("HandleEventOnNetLinkMode", &params));
  EXPECT_TRUE(Recorded({"Down", "Off"}));
  CTable enter;
  CallTask("EnterNetMode", enter);
  EXPECT_TRUE(TaskEnded(enter)) << "there is no net mode to enter";
}

TEST_F(NetLinkScripts, EulaAndHardwareAreYesOrNo) {
  CTable params;
  HandleEvents(params, {"Yes", "No"});
  CallScript("HandleEventOnEulaNeeded", &params);
  // Accepting changes the answer from Yes to No, and asking twice afterwards shows that it stays
  // changed.
  EXPECT_EQ(1, CallScript("AcceptEULA", nullptr));
  CallScript("HandleEventOnEulaNeeded", &params);
  CallScript("HandleEventOnEulaNeeded", &params);
  EXPECT_TRUE(Recorded({"Yes", "No", "No"}));

  RecordedEvents().clear();
  // The engine configuration is global, so the old value is put back for the tests that run later.
  const u8 bHad = g_cEngineConfig.m_bHasNetHardware;
  g_cEngineConfig.m_bHasNetHardware = 1;
  CallScript("HandleEventOnHasNetHardware", &params);
  g_cEngineConfig.m_bHasNetHardware = 0;
  CallScript("HandleEventOnHasNetHardware", &params);
  g_cEngineConfig.m_bHasNetHardware = bHad;
  EXPECT_TRUE(Recorded({"Yes", "No"}));
  EXPECT_EQ(0, CallScript("WhichNetModeScreen", nullptr));
  EXPECT_EQ(1, CallScript("FakeNetLinkDeath", nullptr));
}

TEST_F(NetLinkScripts, PostLinkScreen) {
  // The chosen screen is kept in the global table and the pending screen in the shared shell
  // manager. Both are reset so that a leftover from another test can't satisfy the checks below.
  CTable::s_pGlobalTable->Delete(CStringToID("PostLinkScreen"));
  CShManager::Get()->SetPendingShellScreen(0);
  CShManager::Get()->m_bScreenLinkValid = false;
  EXPECT_EQ(0, CallScript("GoToPostLinkScreen", nullptr));
  EXPECT_EQ(0u, CShManager::Get()->m_ePendingScreen) << "no screen change";
  CTable params;
  EXPECT_EQ(0, CallScript("SetPostLinkScreen", &params));
  params.AddSysID(CStringToID("Screen"), CStringToID("ScrOnlineMenu"));
  EXPECT_EQ(1, CallScript("SetPostLinkScreen", &params));
  EXPECT_EQ(1, CallScript("GoToPostLinkScreen", nullptr));
  EXPECT_EQ(CStringToID("ScrOnlineMenu"), CShManager::Get()->m_ePendingScreen);
  EXPECT_TRUE(CShManager::Get()->m_bScreenLinkValid) << "a forward move";
}

TEST_F(NetLinkScripts, NetModeTasksAskOnceAndEndInTheWantedMode) {
  CTable enter;
  EXPECT_EQ(2, RunNetModeTask("EnterNetMode", enter)) << "asked in the first frame, in net mode in the next";
  EXPECT_TRUE(m_pNet->m_link.m_bInNetMode);
  CTable again;
  EXPECT_EQ(1, RunNetModeTask("EnterNetMode", again)) << "already in net mode: ends at once";
  // No state change was requested, so the second entry left the link as it was.
  EXPECT_EQ(0u, m_pNet->m_link.m_ePendingStateID);

  CTable leave;
  HandleEvents(leave, {});
  // GotoScreen sits in the task's own parameters beside an empty handler list, so the pending
  // screen can only come from the task handling its own table.
  leave.AddSysID(CStringToID("GotoScreen"), CStringToID("ScrMainMenu"));
  EXPECT_EQ(2, RunNetModeTask("LeaveNetMode", leave));
  EXPECT_FALSE(m_pNet->m_link.m_bInNetMode);
  EXPECT_EQ(CStringToID("ScrMainMenu"), CShManager::Get()->m_ePendingScreen) << "the task's handler ran";
}

TEST(NetLinkScriptsDeath, TheTasksMustRunAsTasks) {
  ResetShellForTest();
  CTable params;
  // CallScript, unlike CallTask, adds no TaskFunc entry to the parameters, which makes this a
  // plain call. The death check runs it in a child process, so the abort does not end the test
  // run.
  EXPECT_DEATH(CallScript("EnterNetMode", &params), "MUST be run as a shell task");
}

}  // namespace
