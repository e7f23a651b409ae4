// The game's idle hook of the global message box: a first remote without a Nunchuk is
// asked for one after 31 idle updates in the front end or in play, once per run.
#include "Console/WPAD/WPAD.h"
#include "Game/Code/MasterFlow.h"
#include "Shell/MessageBox/MessageBoxTest.h"

extern int g_iDisableControllerUnplugged;

namespace {

const u32 kNunchukMessageCode = 0x4D7454D1;

class NunchukMessageTest : public CMessageBoxTest {
 protected:
  void SetUp() override {
    CMessageBoxTest::SetUp();
    CTable::s_pGlobalTable->AddString(0x9D2376DF, "Nunchuk");
    CTable::s_pGlobalTable->AddString(0x1395157E, "Please connect the Nunchuk");
    InState(&CMasterFlow::MasterState_ProcFrontend);
    SetRemote(true, WPAD_DEV_CORE);
  }
  void TearDown() override {
    SetRemote(false, WPAD_DEV_CORE);
    CMessageBoxTest::TearDown();
  }

  static void InState(FlowStateFunc state) { CMasterFlow::Get()->m_pCurrentStateFunc = state; }
  static void SetRemote(bool attached, u32 devType) {
    CInputSys::Get()->m_aPads[0].m_bIsAttached = attached;
    CInputSys::Get()->m_KPads[0][0].dev_type = devType;
  }
  // Idle updates until the hook reports a box; the number of the update that did, or 0.
  static int UpdatesUntilHandled(int most) {
    for (int update = 1; update <= most; ++update) {
      if (HandleMessageBoxes()) {
        return update;
      }
    }
    return 0;
  }
};

// One test: the message is shown at most once in a process.
TEST_F(NunchukMessageTest, ABareRemoteIsAskedForANunchukOnceOnTheThirtyFirstIdleUpdate) {
  // Plugging the Nunchuk in starts the count again.
  EXPECT_EQ(UpdatesUntilHandled(20), 0);
  SetRemote(true, WPAD_DEV_FREESTYLE);
  EXPECT_EQ(UpdatesUntilHandled(1), 0);
  SetRemote(true, WPAD_DEV_CORE);
  EXPECT_EQ(UpdatesUntilHandled(30), 0);
  EXPECT_FALSE(Global().IsActive());

  // Suppressed messages do not count, and the suppression counts down once a call.
  g_iDisableControllerUnplugged = 40;
  EXPECT_EQ(UpdatesUntilHandled(39), 0);
  EXPECT_EQ(g_iDisableControllerUnplugged, 1);

  // Loading and pause states never open it, and break the run of checks.
  for (FlowStateFunc state : {&CMasterFlow::MasterState_LoadGame, &CMasterFlow::MasterState_PauseGame,
                              &CMasterFlow::MasterState_InitGame}) {
    InState(state);
    EXPECT_EQ(UpdatesUntilHandled(40), 0);
  }
  EXPECT_FALSE(Global().IsActive());

  InState(&CMasterFlow::MasterState_ProcGame);
  EXPECT_EQ(UpdatesUntilHandled(40), 31);
  ASSERT_TRUE(Global().IsActive());
  EXPECT_EQ(Global().m_iMessageCode, kNunchukMessageCode);
  EXPECT_TRUE(HandleMessageBoxes()) << "handled while it is up";

  Global().ExitMessage();
  for (int i = 0; i < 20 && Global().IsActive(); ++i) {
    Frame();
  }
  ASSERT_FALSE(Global().IsActive());
  SetRemote(true, WPAD_DEV_FREESTYLE);
  HandleMessageBoxes();
  SetRemote(true, WPAD_DEV_CORE);
  EXPECT_EQ(UpdatesUntilHandled(200), 0) << "never a second time in a run";
}

}  // namespace
