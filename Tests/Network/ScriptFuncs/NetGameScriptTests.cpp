/*
 * Each test calls the network scripts by name and checks the return value, what was written back
 * to the parameter table and which events were raised. The scripts work on global objects, namely
 * the game peer, match making, the session list and the shell manager, so the fixture sets these
 * up for a test and takes them down again. A task is called repeatedly with one table that holds
 * its progress, and between calls the test changes the session's status or the clock. Recorded
 * events pile up until they are cleared, which is done between the scenarios of one test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "MatchMaking/CMatchMaking.h"
#include "MatchMaking/CNetSessionList.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "Network/GamePeerHarness.h"
#include "Network/MatchMaking/FakeMatchMaking.h"
#include "Shell/Code/ShObject.h"
#include "ShellEventRecorder.h"

namespace {

// The size of the game peer's table, which also bounds the player limit.
const u32 kSlots = 8;

// The console's game peer over a loopback transport, a frame clock, and a LAN mode whose
// session the test steers.
class NetGameScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellForTest();
    CNetSessionList::Get().ClearList();
    // The console owns the transport that the peer is given by address, so it has to exist before
    // Init.
    m_pNet = std::make_unique<CTestConsole>(kSlots);
    m_pNet->EnterNetMode();
    ASSERT_TRUE(CNetGamePeer::Get().Init(&m_pNet->m_transport, kSlots, "Me"));
    // Match making gets pointers to the fixture's query and session; the tests steer the mode by
    // writing to those members.
    ASSERT_TRUE(CMatchMaking::Get().EnableMode(MATCHMAKING_MODE_LAN, &m_query, &m_session));
    ASSERT_TRUE(CMatchMaking::Get().SetCurrentMode(MATCHMAKING_MODE_LAN));
    // Time starts at 1000 ms, the base for the hosting wait.
    m_clock.m_system.TickAt(1000);
  }
  void TearDown() override {
    // The mode and the peer are shut down while the session and the transport they point to still
    // exist; only then is the console destroyed.
    CMatchMaking::Get().DisableMode(MATCHMAKING_MODE_LAN);
    CNetGamePeer::Get().Exit();
    m_pNet.reset();
    CNetSessionList::Get().ClearList();
    // These keys are global. Left in place, typed text or a cancelled join would carry over into
    // the next test.
    CTable::s_pGlobalTable->Delete(CStringToID("KeyboardString"));
    CTable::s_pGlobalTable->Delete(CStringToID("CancelJoinNetGame"));
  }

  // Adds a session at the loopback address and returns the list's own entry, so the test can read
  // its id. Equal player counts make it a full session.
  CNetSessionInfo* AddSession(u32 players, u32 maxPlayers) {
    CNetSessionInfo* pSession = CNetSessionList::Get().AddSession();
    pSession->m_conInfo = CNetConnectionInfo(0x7F000001, 1);
    pSession->m_iNumPlayers = players;
    pSession->m_iMaxPlayers = maxPlayers;
    return pSession;
  }
  u32 MaxPlayers() const { return CNetGamePeer::Get().GetCurrentParams().m_iMaxPlayers; }
  std::string Value(const CTable& params) const { return params.GetString(CStringToID("value"), true); }

  SFrameClock m_clock;
  std::unique_ptr<CTestConsole> m_pNet;
  CFakeQuery m_query;
  CFakeSession m_session;
};

struct SMaxPlayersCase {
  u32 iStart;
  const char* pKey;
  // Either a step from the current limit under the key offset, or a new limit under the key value.
  // A negative iMax means that the Max key is left out.
  int iAmount;
  int iMin;
  int iMax;
  u32 iExpected;
};

TEST_F(NetGameScripts, SetNetworkMaxPlayersStepsWithinItsBounds) {
  // 8 + 1 = 9 is cut to the Max of 8, and 8 - 10 = -2 is raised to the Min of 2. Without a Max, 50
  // goes on to the peer, which holds it at 9.
  const SMaxPlayersCase cases[] = {
      {8, "offset", 1, 2, 8, 8},
      {8, "offset", -10, 2, -1, 2},  // -1: no Max given
      {4, "offset", 1, 2, 8, 5},
      {4, "value", 50, 0, -1, kSlots + 1},  // the game peer caps it at the table size + 1
      {4, "value", 3, 0, -1, 3},
  };
  for (const SMaxPlayersCase& c : cases) {
    // Each case sets its own start, so none depends on the result before it.
    CNetGamePeer::Get().SetMaxPlayers(c.iStart);
    CTable params;
    params.AddInteger(CStringToID(c.pKey), c.iAmount);
    params.AddInteger(CStringToID("Min"), c.iMin);
    if (c.iMax >= 0) {
      params.AddInteger(CStringToID("Max"), c.iMax);
    }
    EXPECT_EQ(1, CallScript("SetNetworkMaxPlayers", &params));
    EXPECT_EQ(c.iExpected, MaxPlayers()) << c.pKey << " " << c.iAmount << " from " << c.iStart;
  }
  CTable text;
  EXPECT_EQ(1, CallScript("GetNetworkMaxPlayersText", &text));
  // The limit left by the last case, as text.
  EXPECT_EQ("3", Value(text));
  EXPECT_EQ(0, CallScript("SetNetworkMaxPlayers", nullptr));
}

TEST_F(NetGameScripts, PasswordSettingsToggleAndStayHidden) {
  CTable::s_pGlobalTable->AddString(CStringToID("KeyboardString"), "abcde");
  CTable::s_pGlobalTable->AddSysID(0xE772C71A, CStringToID("ScrHostSettings"));
  // Cleared first, so that the check below would notice if the move set it.
  CShManager::Get()->m_bScreenLinkValid = false;
  EXPECT_EQ(1, CallScript("SetNetServerPasswordFromKeyboard", nullptr));
  // The id stored in the global table became the pending screen, so taking over the text also
  // leaves the keyboard.
  EXPECT_EQ(CStringToID("ScrHostSettings"), CShManager::Get()->m_ePendingScreen);
  EXPECT_FALSE(CShManager::Get()->m_bScreenLinkValid) << "a backward move leaves the link";

  CTable toggle;
  toggle.AddBoolean(CStringToID("Toggle"), true);
  CTable text;
  // Setting a password has already made it required, so the first toggle turns that off and the
  // second turns it on again.
  CallScript("SetNetServerRequiresPassword", &toggle);
  CallScript("GetNetServerRequiresPasswordText", &text);
  EXPECT_EQ("No", Value(text));
  CallScript("SetNetServerRequiresPassword", &toggle);
  CallScript("GetNetServerRequiresPasswordText", &text);
  EXPECT_EQ("Yes", Value(text));

  CTable stars;
  stars.AddBoolean(CStringToID("ShowStars"), true);
  CallScript("GetNetServerPasswordText", &stars);
  // One star per character, five for "abcde".
  EXPECT_EQ("*****", Value(stars)) << "the text survived both toggles";
  CTable unstated;
  CallScript("GetNetServerPasswordText", &unstated);
  EXPECT_EQ("*****", Value(unstated)) << "without ShowStars the secret stays hidden";
  CTable clear;
  clear.AddBoolean(CStringToID("ShowStars"), false);
  CallScript("GetNetServerPasswordText", &clear);
  EXPECT_EQ("abcde", Value(clear));

  // With no keyboard text the script stores an empty password, and the stars that the table still
  // held are overwritten with "".
  CTable::s_pGlobalTable->Delete(CStringToID("KeyboardString"));
  CallScript("SetNetServerPasswordFromKeyboard", nullptr);
  CallScript("GetNetServerPasswordText", &stars);
  EXPECT_EQ("", Value(stars));
  CTable required;
  CallScript("GetNetServerRequiresPasswordText", &required);
  EXPECT_EQ("Yes", Value(required)) << "an empty password is still required";

  // Both of these return 0 even when given a table.
  EXPECT_EQ(0, CallScript("GetNetServerEyeToyOnlyText", &text));
  EXPECT_EQ(0, CallScript("SetNetServerEyeToyOnly", &text));
}

TEST_F(NetGameScripts, GameNameComesFromTheKeyboard) {
  EXPECT_EQ(0, CallScript("SetNetworkGameNameFromKeyboard", nullptr)) << "no text typed";
  CTable::s_pGlobalTable->AddString(CStringToID("KeyboardString"), "Late night poker");
  EXPECT_EQ(1, CallScript("SetNetworkGameNameFromKeyboard", nullptr));
  CTable name;
  EXPECT_EQ(1, CallScript("GetNetworkGameName", &name));
  EXPECT_EQ("Late night poker", Value(name));
}

TEST_F(NetGameScripts, SelectNetSessionFindsTheIdThreeWays) {
  // A first session that is not wanted: choosing it by position would fail the comparison with the
  // second.
  AddSession(1, 4);
  const CNetSessionInfo* pSecond = AddSession(1, 4);
  CShObjMenuV menu;
  menu.SetName(CStringToID("SessionMenu"));
  // The scripts find menu and item by name in the global object list. Both are locals, so they
  // must be taken out again before the test returns.
  CShObjectList::Get()->AddObject(&menu);
  CShObject item;
  item.SetName(CStringToID("SessionItem"));
  CShObjectList::Get()->AddObject(&item);
  item.m_cTags.AddSysID(CStringToID("SessionID"), pSecond->GetName());

  CTable fromMenu;
  fromMenu.AddBoolean(CStringToID("FromMenuSelection"), true);
  fromMenu.AddSysID(CStringToID("Menu"), CStringToID("SessionMenu"));
  EXPECT_EQ(0, CallScript("SelectNetSession", &fromMenu)) << "nothing selected in the menu";
  menu.m_pSelection = &item;
  // The path runs from the menu to its selected item, to that item's SessionID tag, to the session
  // in the list.
  EXPECT_EQ(1, CallScript("SelectNetSession", &fromMenu));
  EXPECT_EQ(pSecond, CNetSessionList::Get().GetSelectedSession());

  CTable fromTags;
  fromTags.AddBoolean(CStringToID("FromObjectTags"), true);
  EXPECT_EQ(0, CallScript("SelectNetSession", &fromTags)) << "no object named and no caller";
  // With no object named, the caller's own tags are read.
  EXPECT_EQ(1, CallScript("SelectNetSession", &fromTags, &item));

  CTable byID;
  // No flag and no SessionID: there is nothing to look up.
  EXPECT_EQ(0, CallScript("SelectNetSession", &byID));
  byID.AddSysID(CStringToID("SessionID"), 0x5555);
  EXPECT_EQ(0, CallScript("SelectNetSession", &byID)) << "not in the list";
  CShObjectList::Get()->RemoveItem(menu.GetName());
  CShObjectList::Get()->RemoveItem(item.GetName());
}

TEST_F(NetGameScripts, JoinChoosesASessionWithRoom) {
  CTable none;
  HandleEvents(none, {"NoGames"});
  CallTask("JoinNetGameTask", none);
  EXPECT_TRUE(TaskEnded(none)) << "no session selected ends the first call";
  EXPECT_TRUE(Recorded({"NoGames"}));

  RecordedEvents().clear();
  CNetSessionList::Get().SelectSession(AddSession(4, 4)->GetName());
  // The second session is full as well, 2 of 2, so that the quick match later has none to choose.
  AddSession(2, 2);
  CTable full;
  HandleEvents(full, {"SessionFull"});
  CallTask("JoinNetGameTask", full);
  EXPECT_TRUE(Recorded({"SessionFull"}));

  RecordedEvents().clear();
  CTable quick;
  quick.AddBoolean(CStringToID("QuickMatch"), true);
  HandleEvents(quick, {"QuickMatchFailed"});
  // A quick match takes more than one call. The bound makes a task that does not end fail the
  // check below and not hang the test.
  for (int i = 0; i < 10 && !TaskEnded(quick); ++i) {
    CallTask("JoinNetGameTask", quick);
  }
  EXPECT_TRUE(Recorded({"QuickMatchFailed"})) << "both listed sessions are full";
}

TEST_F(NetGameScripts, AnEarlierCancelIsForgottenAndAJoinFailureIsRaised) {
  CNetSessionList::Get().SelectSession(AddSession(1, 4)->GetName());
  // The cancel comes before the join starts. The join has to drop it, or its first call would
  // raise UserCancelled.
  CallScript("CancelJoinNetGame", nullptr);
  m_session.m_eStatus = CMatchMakingSession::INACTIVE;
  CTable join;
  HandleEvents(join, {"UserCancelled", "FAILED", "HostUnreachable"});
  CallTask("JoinNetGameTask", join);
  // One call goes through all the steps up to the wait, because nothing on the way holds it back.
  EXPECT_EQ(6, join.GetInteger(CStringToID("Substate"), true)) << "joined the session, waiting for it";
  EXPECT_TRUE(RecordedEvents().empty());
  m_session.m_eStatus = CMatchMakingSession::SESSION_ERROR;
  // The error code is itself an event id, so HostUnreachable is raised and the general FAILED is
  // not.
  m_session.m_iErrorCode = CStringToID("HostUnreachable");
  CallTask("JoinNetGameTask", join);
  EXPECT_TRUE(Recorded({"HostUnreachable"})) << "the session's last error";

  RecordedEvents().clear();
  m_session.m_eStatus = CMatchMakingSession::INACTIVE;
  CTable vanishing;
  HandleEvents(vanishing, {"FAILED", "HostUnreachable"});
  CallTask("JoinNetGameTask", vanishing);
  // The session is lost between two calls: the task ends with 0 and without an event, even though
  // FAILED has a handler.
  m_session.m_eStatus = CMatchMakingSession::INVALID;
  EXPECT_EQ(0, CallTask("JoinNetGameTask", vanishing)) << "the session disappeared while joining";
  EXPECT_TRUE(TaskEnded(vanishing));
  EXPECT_TRUE(RecordedEvents().empty());
}

TEST_F(NetGameScripts, HostingWaitsForAnIdleSession) {
  // A session that is still a client of another game is not idle, so hosting has to wait.
  m_session.m_eStatus = CMatchMakingSession::ACTIVE_CLIENT;
  CTable params;
  HandleEvents(params, {"Success", "SessionNotIdle"});
  // The wait is counted from this first call, at 1000 ms.
  CallTask("BeginHostingTask", params);
  m_clock.m_system.TickAt(1000 + 5000);
  CallTask("BeginHostingTask", params);
  EXPECT_FALSE(TaskEnded(params)) << "5000 ms is not yet more than 5000 ms";
  // 6001 - 1000 = 5001 ms, the first value past the limit.
  m_clock.m_system.TickAt(1000 + 5001);
  CallTask("BeginHostingTask", params);
  EXPECT_TRUE(Recorded({"SessionNotIdle"}));
  // Giving up leaves the peer as it was; hosting was not begun.
  EXPECT_EQ(CNetGamePeer::NOT_CONNECTED, CNetGamePeer::Get().GetConnStatus());

  RecordedEvents().clear();
  // The session is idle now, so only the message box can delay the task.
  m_session.m_eStatus = CMatchMakingSession::INACTIVE;
  CTable box;
  box.AddTable(CStringToID("MessageBox"))->AddString(CStringToID("Text"), "Hosting...");
  HandleEvents(box, {"Success"});
  CallTask("BeginHostingTask", box);
  EXPECT_TRUE(CShManager::Get()->m_cScreenMessageBox.IsActive());
  // 8 frames of fade-in, then more than 3 drawn in full.
  CShMessageBox& shown = CShManager::Get()->m_cScreenMessageBox;
  // The fade is complete in the eighth round, so ten rounds give three full draws. The eleventh,
  // after the loop, gives the fourth and lets the task go on.
  for (int i = 0; i < 10; ++i) {
    shown.Update();
    shown.Draw();
    CallTask("BeginHostingTask", box);
    EXPECT_FALSE(TaskEnded(box)) << "the box is not yet fully shown";
  }
  shown.Update();
  shown.Draw();
  CallTask("BeginHostingTask", box);
  EXPECT_TRUE(Recorded({"Success"}));
  // Success is not only an event: the peer has become the host.
  EXPECT_TRUE(CNetGamePeer::Get().IsHost());
}

TEST(NetGameScriptsDeath, TheTasksMustRunAsTasks) {
  // Runs without the fixture, so there is no peer or session. The check for a task comes first,
  // and CallScript, unlike CallTask, does not satisfy it.
  ResetShellForTest();
  CTable params;
  EXPECT_DEATH(CallScript("JoinNetGameTask", &params), "JoinNetGameTask - This function MUST be run as a shell task");
  EXPECT_DEATH(CallScript("BeginHostingTask", &params), "BeginHostingTask - This function MUST be run");
}

}  // namespace
