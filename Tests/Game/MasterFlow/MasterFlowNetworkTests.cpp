// The master flow's services and observers: the per-frame pump, accepted invites, a lost
// online connection and link-state changes, and the home game's unique voices.
#include <gtest/gtest.h>

#include "Game/Code/CareerManager.h"
#include "NetTransport/CNetTransportEvents.h"
#include "OnlineService/COnlineService.h"
#include "Support/InMemoryOnlineService.h"
#include "Tests/Game/MasterFlow/MasterFlowFixture.h"

namespace {

// Feeds network events to the master flow and reads the outcome from the shell's pending screen,
// the leave flag and the global table. Events arrive either through the in-memory service's
// dispatch, once a front-end frame has attached the observers, or by calling the master's handlers
// directly. The table, the shell and the master flow are reached through shared accessors, so
// set-up puts the fields and keys used here into a known state before a test acts.
class CMasterFlowNetworkTest : public CMasterFlowTest {
 protected:
  void SetUp() override {
    CMasterFlowTest::SetUp();
    m_cService.Start(3);
    Master()->m_bConfirmedInvite = false;
    Master()->m_iPendingForcedScreen = 0;
    Master()->m_bIsInGame = false;
    Shell()->SetCurrentShellScreen(0);
    // Left over from an earlier test, 0x4348CF9B would defer a screen change and the last two
    // tables would answer events that a test expects to go unheard.
    for (u32 key : {0xB8B63B74u, 0x4348CF9Bu, 0x7EEA281Bu, 0xE85AFD75u, 0x041F4E58u}) {
      CTable::s_pGlobalTable->Delete(key);
    }
    // Present on purpose: accepting an invite has to remove this key, and its absence would prove
    // nothing if it had never been there.
    CTable::s_pGlobalTable->AddBoolean(0x29D7D69B, true);
  }
  void TearDown() override {
    Master()->EnableNetworkHandlers(false);
    // The service is a member of the fixture, so it must stop being the installed one before the
    // fixture is destroyed.
    COnlineService::Install(nullptr);
    Shell()->SetCurrentShellScreen(0);
    Shell()->SetPendingShellScreen(0);
  }
  void AcceptInviteEvent() {
    // The status is set before the event goes out, because accepting looks for a user who holds an
    // invite. User 1 is chosen so that the change of default user from user 0 shows.
    m_cService.User(1)->m_eInviteStatus = COnlineUser::INVITE_ACCEPTED;
    m_cService.DispatchUserEvent(COnlineService::USER_ACCEPTED_INVITE, m_cService.User(1), 0);
  }
  // A network event table whose one handler moves the shell to ScrNetLost for the event.
  static void AddNetworkEvents(u32 tableId, u32 event) {
    // Builds tableId = { Events = [ { Event = event; GotoScreen = ScrNetLost; } ] }.
    CTable* handler = CTable::s_pGlobalTable->AddTable(tableId)->AddTable(ID("Events"))->AddTableToTail();
    handler->AddSysID(ID("Event"), event);
    handler->AddSysID(ID("GotoScreen"), ID("ScrNetLost"));
  }

  CInMemoryOnlineService m_cService;
};

TEST_F(CMasterFlowNetworkTest, TheServicesRunEveryFrameEvenUnderAGlobalMessageBox) {
  Frame();
  EXPECT_EQ(m_cService.m_iUpdates, 1);
  Shell()->m_cGlobalMessageBox.m_bIsActive = true;
  Frame();
  EXPECT_EQ(m_cService.m_iUpdates, 2);
  Shell()->m_cGlobalMessageBox.m_bIsActive = false;
  COnlineService::Install(nullptr);
  Frame();  // without a service nothing is asked of one
  EXPECT_EQ(m_cService.m_iUpdates, 2);
}

TEST_F(CMasterFlowNetworkTest, AnInviteAcceptedInTheFrontEndGoesToTheMultiplayerMenuNowOrLater) {
  Frame();  // the front end attaches the observers
  ExpectState("MasterState_ProcFrontend");
  EndShellSession();
  // Starts as true so that the false expected after the invite can only come from accepting it.
  CCareerManager::Get()->m_bCurrentEventIsActive = true;
  AcceptInviteEvent();
  EXPECT_TRUE(Master()->m_bConfirmedInvite);
  EXPECT_EQ(m_cService.m_pDefaultUser, m_cService.User(1));
  EXPECT_FALSE(CCareerManager::Get()->m_bCurrentEventIsActive);
  EXPECT_TRUE(CTable::s_pGlobalTable->GetBoolean(0xB8B63B74, true));
  EXPECT_FALSE(CTable::s_pGlobalTable->ContainsBoolean(0x29D7D69B));
  EXPECT_EQ(Shell()->m_ePendingScreen, ID("ScrMultiplayerMenu"));
  EXPECT_EQ(Master()->m_iPendingForcedScreen, 0u);

  // The first half left the multiplayer menu pending. That has to be gone, or the zero expected
  // below could not tell a deferred move from an immediate one.
  EndShellSession();
  CTable::s_pGlobalTable->AddBoolean(0x4348CF9B, true);  // the screen is moved from later
  // User 1 still holds the accepted invite from the event above, so the handler can be called
  // without another dispatch.
  Master()->AcceptPendingGameInvite();
  EXPECT_EQ(Master()->m_iPendingForcedScreen, ID("ScrMultiplayerMenu"));
  EXPECT_EQ(Shell()->m_ePendingScreen, 0u);
}

TEST_F(CMasterFlowNetworkTest, AnInviteAcceptedInAGameLeavesItByTheDemoFlagOrThroughThePauseScreen) {
  PlayGame();
  Master()->AcceptPendingGameInvite();  // no user holds an invite
  EXPECT_TRUE(Master()->m_bConfirmedInvite);
  EXPECT_EQ(m_cService.m_pDefaultUser, m_cService.User(0));  // unchanged
  EXPECT_EQ(gGetLeaveDemoFlag(), 0);

  // Now user 1 holds an invite: the flag goes from 0 to 1010, the target screen is stored under
  // 0x6F2BBC50, and the next frame turns the flag into MasterState_ExitGame.
  AcceptInviteEvent();
  EXPECT_EQ(gGetLeaveDemoFlag(), 1010);
  EXPECT_EQ(CTable::s_pGlobalTable->GetSysID(0x6F2BBC50, false), ID("ScrMultiplayerMenu"));
  Frame();
  ExpectState("MasterState_ExitGame");

  // The frame above left the game, so the in-game state is put back by hand. The flag must be 0
  // again to show that the pause screen's way out does not use it.
  gSetLeaveDemoFlag(0);
  Master()->m_bIsInGame = true;
  Shell()->SetCurrentShellScreen(ID("ScrPauseMenu"));
  Shell()->SetPendingShellScreen(ID("ScrPauseMenu"));
  Master()->AcceptPendingGameInvite();
  EXPECT_EQ(gGetLeaveDemoFlag(), 0);
  EXPECT_EQ(CTable::s_pGlobalTable->GetSysID(kUnpauseReason, false), ID("Quit"));
  EXPECT_EQ(Shell()->m_ePendingScreen, ID("none"));  // the pause screen's session ends
}

TEST_F(CMasterFlowNetworkTest, ALostConnectionRunsTheFrontEndsOrTheGamesHandlers) {
  AddNetworkEvents(0xE85AFD75, 0xD691A474);
  AddNetworkEvents(0x041F4E58, 0x4C590F32);
  // A zero reason and a connect event are tried first, while nothing is pending, so a wrong
  // reaction to either would show as a pending screen.
  Master()->OnOnlineServiceConnectEvent({COnlineService::DISCONNECT_EVENT, 0});
  Master()->OnOnlineServiceConnectEvent({COnlineService::CONNECT_EVENT, ID("Whatever")});
  EXPECT_EQ(Shell()->m_ePendingScreen, 0u);  // no reason, or not a disconnection
  // The reason differs from 0xD691A474, the event the first table listens for, so outside a game
  // the handler is not looked up by the reason.
  Master()->OnOnlineServiceConnectEvent({COnlineService::DISCONNECT_EVENT, ID("Whatever")});
  EXPECT_EQ(Shell()->m_ePendingScreen, ID("ScrNetLost"));

  // Cleared so that the second ScrNetLost has to come from the in-game path.
  Shell()->SetPendingShellScreen(0);
  Master()->m_bIsInGame = true;
  Shell()->SetCurrentShellScreen(ID("ScrPauseMenu"));
  Master()->OnOnlineServiceConnectEvent({COnlineService::DISCONNECT_EVENT, 0x4C590F32});
  // A lost connection ends the pause with Continue, where an accepted invite ends it with Quit.
  EXPECT_EQ(CTable::s_pGlobalTable->GetSysID(kUnpauseReason, false), ID("Continue"));
  EXPECT_EQ(Shell()->m_ePendingScreen, ID("ScrNetLost"));
}

TEST_F(CMasterFlowNetworkTest, ALinkStateChangeIsIgnoredOnTheLinkSetUpScreen) {
  AddNetworkEvents(0xE85AFD75, 0x8EE9A80B);
  Shell()->SetCurrentShellScreen(0x33D9EC2E);
  // The same event is sent twice with the same handler table. Just the current screen differs, so
  // 0x33D9EC2E is what holds the first one back.
  Master()->m_netStateHandler.HandleEvent(CNetStateEvent());
  EXPECT_EQ(Shell()->m_ePendingScreen, 0u);
  Shell()->SetCurrentShellScreen(ID("ScrMainMenu"));
  Master()->m_netStateHandler.HandleEvent(CNetStateEvent());
  EXPECT_EQ(Shell()->m_ePendingScreen, ID("ScrNetLost"));
}

TEST_F(CMasterFlowNetworkTest, HomeGameOpponentsSharingThePlayersVoiceGetTheSubstitute) {
  EXPECT_EQ(gMakeUniqueVoicesForHomeGame(), 0);  // neither the pairs nor a blueprint
  CTable* global = CTable::s_pGlobalTable;
  // A flat array read two items at a time, a home game table and then its voice: HomeA with VA,
  // HomeB with VB, HomeC with VC.
  CTable* pairs = global->AddTable(0x6FDAA852);
  for (const char* name : {"HomeA", "VA", "HomeB", "VB", "HomeC", "VC"}) {
    pairs->AddSysIDToTail(ID(name));
  }
  for (const char* name : {"HomeA", "HomeB", "HomeC"}) {
    global->AddTable(ID(name))->AddSysID(ID("Voice"), ID("Old"));
  }
  EXPECT_EQ(gMakeUniqueVoicesForHomeGame(), 0);  // no blueprint yet: nothing changes
  EXPECT_EQ(global->GetTable(ID("HomeA"), true)->GetSysID(ID("Voice"), true), ID("Old"));
  // The player's voice equals that of the second pair, so HomeB gets VM4 while HomeA and HomeC get
  // the voices listed for them.
  global->AddTable(ID("CustomPlayerBlueprint"))->AddSysID(ID("Voice"), ID("VB"));
  EXPECT_EQ(gMakeUniqueVoicesForHomeGame(), 2);
  EXPECT_EQ(global->GetTable(ID("HomeA"), true)->GetSysID(ID("Voice"), true), ID("VA"));
  EXPECT_EQ(global->GetTable(ID("HomeB"), true)->GetSysID(ID("Voice"), true), ID("VM4"));
  EXPECT_EQ(global->GetTable(ID("HomeC"), true)->GetSysID(ID("Voice"), true), ID("VC"));
  pairs->DeleteAllItems();
  pairs->AddSysIDToTail(ID("HomeA"));  // a short array: no whole pair
  EXPECT_EQ(gMakeUniqueVoicesForHomeGame(), 0);
  // Set-up does not delete these names, so the test takes its own tables out.
  for (const char* name : {"HomeA", "HomeB", "HomeC", "CustomPlayerBlueprint"}) {
    global->Delete(ID(name));
  }
  global->Delete(0x6FDAA852);
}

}  // namespace
