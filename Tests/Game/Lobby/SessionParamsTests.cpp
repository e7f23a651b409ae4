// A chosen session's tags taken into the set-up through the clamping setters, and a host's
// set-up advertised as its session's tags; hosting without a level is refused.
#include <string>

#include "Game/Lobby/LobbyFixture.h"
#include "MatchMaking/CMatchMaking.h"
#include "MatchMaking/CNetSessionList.h"
#include "MatchMaking/LAN/CLANMatchMakingSession.h"
#include "MatchMaking/LAN/LANMatchMaking.h"
#include "NetStateEngine/CNetStateEngine.h"
#include "Script/ScriptFunctions.h"
#include "Support/DefaultLevel.h"
#include "Support/ScriptShell.h"
#include "System/Core/SysAssert.h"

namespace lobby_test {
namespace {

// Runs the ApplyNetSessionParams script function from both ends of a network game and checks what
// it leaves in the level manager and the global table. A case prepares a selected session, a
// hosting peer or neither, calls Apply() and reads the results back. For a joiner the data goes
// from the session's tag table into the level manager; for a host it goes the other way, into a
// global table stored under kSessionTags. The session list, level manager, peer and global table
// outlive a case, so the fixture resets them around each one.
const u32 kSessionTags = 0xAEE380FB;

class CSessionParamsTest : public ::testing::Test {
 protected:
  // The net game state starts at 0, so the 2 (joining) or 1 (hosting) a case finds later was set
  // by Apply(), and a refusal can be seen to leave it alone.
  void SetUp() override {
    gTestInstantiateScriptsAndShell();
    gTestUseDefaultLevel();
    SetUpNetGame();
    CLevelManager::Get()->SetNetGame(0);
    m_net.EnterNetMode();
    ASSERT_TRUE(CNetGamePeer::Get().Init(&m_net.m_transport, 4, "Host"));
    CNetSessionList::Get().ClearList();
  }
  void TearDown() override {
    CNetSessionList::Get().ClearList();
    // The hosting case checks that a refused Apply() leaves no such table, which a leftover from
    // an earlier run would spoil.
    CTable::s_pGlobalTable->Delete(kSessionTags);
    LANMatchMakingDisable();
    // The peer was given m_net's transport, and m_net as a member is destroyed only after
    // TearDown, so the peer exits while its transport still exists.
    CNetGamePeer::Get().Exit();
    CLevelManager::Get()->SetNetGameType(NETGAMETYPE_OPEN_TABLE);
    SysSetTraceEnabled(false);
  }
  // Returns the script function's own result, 1 when applied and 0 when refused; -1 for a function
  // not found matches neither. The check is an EXPECT because gtest's fatal assertions need a void
  // function.
  int Apply() {
    const ScriptFunction function =
        CScriptFunctions::g_pScriptFunctions->GetFunction(ID("ApplyNetSessionParams"), true);
    EXPECT_NE(function, nullptr);
    return function != nullptr ? function(nullptr, &m_params) : -1;
  }
  // A listed session of 12 seats with the tags of a hold'em table; chosen.
  CNetSessionInfo& ChooseSession() {
    CNetSessionInfo* session = CNetSessionList::Get().AddSession();
    session->m_iMaxPlayers = 12;
    CTable& tags = session->m_cTags;
    tags.AddInteger(ID("NetGameType"), NETGAMETYPE_SIT_N_GO);
    tags.AddSysID(ID("Level"), kDefaultGameLevel);
    tags.AddInteger(ID("GameType"), PG_OMAHA);
    tags.AddInteger(ID("BuyIn"), 5000);
    tags.AddInteger(ID("MaxObservers"), 3);
    tags.AddInteger(ID("LimitType"), BETLIMIT_POT_LIMIT);
    tags.AddInteger(ID("MinLimit"), 40);
    tags.AddInteger(ID("Ante"), 20);
    tags.AddInteger(ID("Blind"), 50);
    tags.AddBoolean(ID("PokerToolsAllowed"), false);
    EXPECT_TRUE(CNetSessionList::Get().SelectSession(session->GetName()));
    // The caller may still change the tags after the selection: Apply() sees those edits.
    return *session;
  }

  CTestConsole m_net{4};
  CTable m_params;
};

TEST_F(CSessionParamsTest, AJoinerTakesTheChosenSessionsTagsThroughTheSetters) {
  ChooseSession();
  CLevelManager* levels = CLevelManager::Get();
  ASSERT_EQ(Apply(), 1);
  EXPECT_EQ(levels->m_iIsNetGame, 2) << "joining";
  EXPECT_EQ(levels->m_eNetGameType, NETGAMETYPE_SIT_N_GO);
  EXPECT_EQ(levels->m_eGameType, PG_OMAHA);
  EXPECT_EQ(levels->m_iBuyIn, 5000u);
  EXPECT_EQ(levels->GetNumberOfPlayers(), 9) << "12 seats less 3 observers' places";
  EXPECT_EQ(levels->GetMaxObservers(), 3);
  EXPECT_EQ(levels->m_eLimit, BETLIMIT_POT_LIMIT);
  EXPECT_EQ(levels->m_iAnte, 20u);
  EXPECT_EQ(levels->m_iBlind, 50u);
  EXPECT_FALSE(levels->m_bAllowPokerTools);
}

TEST_F(CSessionParamsTest, MissingOrForgedTagsLeaveTheSetUpAsItWasAndSaySo) {
  CNetSessionInfo& session = ChooseSession();
  CLevelManager* levels = CLevelManager::Get();
  // 75 differs from the 50 that ChooseSession() advertises, so finding 75 afterwards shows that
  // the old blind stayed.
  levels->SetGameBlind(75, false);
  session.m_cTags.Delete(ID("Blind"));
  session.m_cTags.AddInteger(ID("GameType"), 99);
  // Taken as an unsigned 32-bit number, -5 would be a buy-in of 4294967291.
  session.m_cTags.AddInteger(ID("BuyIn"), -5);
  session.m_cTags.AddSysID(ID("Level"), ID("level_nowhere"));
  const ePokerGameType game = levels->m_eGameType;
  // Tracing has to be on before Apply() runs, as the warnings are looked for in the captured
  // stderr.
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  ASSERT_EQ(Apply(), 1);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(levels->m_iBlind, 75u) << "a session without a blind keeps the old one";
  EXPECT_NE(log.find("ApplyNetSessionParams - WARNING! 'Blind' not found in session tags"), std::string::npos) << log;
  EXPECT_EQ(levels->m_eGameType, game) << "game type 99 is none of ours";
  EXPECT_EQ(levels->m_iBuyIn, 10000u) << "a negative buy-in is refused";
  EXPECT_EQ(levels->GetCurrentLevelID(), kDefaultGameLevel) << "an unknown level is refused";
  EXPECT_NE(log.find("'GameType' of 99 is out of range"), std::string::npos) << log;
}

TEST_F(CSessionParamsTest, AJoinerNeedsAChosenSession) {
  EXPECT_EQ(Apply(), 0);
  EXPECT_EQ(CLevelManager::Get()->m_iIsNetGame, 0);
}

TEST_F(CSessionParamsTest, AHostAdvertisesItsSetUpAndCannotHostWithoutALevel) {
  // The || enables LAN matchmaking only when the mode cannot be selected yet; the next assertion
  // then selects it in either case.
  ASSERT_TRUE(CMatchMaking::Get().SetCurrentMode(MATCHMAKING_MODE_LAN) ||
              LANMatchMakingEnable(27416, LAN_MATCHMAKING_TITLE_ID, &CNetGamePeer::Get()));
  ASSERT_TRUE(CMatchMaking::Get().SetCurrentMode(MATCHMAKING_MODE_LAN));
  CNetGamePeer& peer = CNetGamePeer::Get();
  CLevelManager* levels = CLevelManager::Get();
  peer.SetGameName("Ann's Game");
  peer.HostGame();
  ASSERT_TRUE(peer.IsHost());

  levels->m_iCurrentLevel = 0;
  EXPECT_EQ(Apply(), 0);
  EXPECT_FALSE(CTable::s_pGlobalTable->ContainsTable(kSessionTags));
  EXPECT_EQ(peer.GetConnStatus(), CNetGamePeer::NOT_CONNECTED) << "the game hosted nowhere is left";

  // The refusal above also disconnected the peer, so it has to host again before the second
  // attempt.
  peer.HostGame();
  levels->SetCurrentLevel(kDefaultGameLevel);
  levels->SetCurrentGameType(PG_TEXAS_HOLD_EM);
  levels->m_iBuyIn = 20000;
  levels->SetNumberOfPlayers(3);
  ASSERT_EQ(Apply(), 1);
  EXPECT_EQ(levels->m_iIsNetGame, 1) << "hosting";
  EXPECT_EQ(CTable::s_pGlobalTable->GetSysID(0xA301B5AD, false), kDefaultGameLevel);
  EXPECT_STREQ(levels->m_pDetails, "Ann's Game");
  const CTable* tags = CTable::s_pGlobalTable->GetTable(kSessionTags, false);
  ASSERT_NE(tags, nullptr);
  EXPECT_EQ(tags->GetSysID(ID("Level"), false), kDefaultGameLevel);
  EXPECT_EQ(tags->GetInteger(ID("BuyIn"), false), 20000);
  EXPECT_EQ(tags->GetInteger(ID("MaxObservers"), false), levels->GetMaxObservers());
  EXPECT_EQ(peer.GetCurrentParams().m_iMaxPlayers, 5u) << "3 players and 2 observers' places";

  // A joiner's answer carries the tags, under the session's own.
  CLANMatchMakingSession& lan = LANMatchMakingSession();
  lan.SetAdvertisedTags(kSessionTags);
  ASSERT_TRUE(lan.CreateSession());
  CNetSessionInfo answer;
  lan.DescribeSession(answer);
  EXPECT_EQ(answer.m_cTags.GetInteger(ID("BuyIn"), false), 20000);
  EXPECT_NE(answer.m_cTags.GetSysID(CLANMatchMakingSession::TAG_SESSION_KEY, false), 0u);
  lan.CloseSession();
  // The LAN session is shared and refers to the tags by their ID, so it is released from them
  // before TearDown deletes the table.
  lan.SetAdvertisedTags(0);
  peer.Disconnect(ID("PlayerLeaving"), true);
}

}  // namespace
}  // namespace lobby_test
