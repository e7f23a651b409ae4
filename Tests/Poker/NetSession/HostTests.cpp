// A host session over loopback with a raw client console that speaks the poker messages
// itself: joining, the refusals of a hostile client's decisions, the end of a won game and a
// late join to a sit-and-go.
#include "Game/Code/AI/PokerNetMessages.h"
#include "NetSessionFixture.h"
#include "Poker/Support/AIData.h"
#include "Poker/Support/TableChecks.h"

namespace {

const u32 kReasonGameStarted = 0xE2D60E6F;

// Message 40 as a hostile console writes it: any number as the decision.
class CRawDecision : public CNetMessage {
 public:
  CRawDecision(u32 decision, s32 raise) : CNetMessage(NETMSG_POKER_PLAYER_DECISION), m_decision(decision), m_raise(raise) {}
  bool CreateFromBuffer(CNetBuffer&) override { return false; }
  bool WriteToBuffer(CNetBuffer& buffer) const override {
    buffer << m_iMsgID << m_decision << m_raise << false;
    return !buffer.m_bWriteError;
  }
  u32 m_decision;
  s32 m_raise;
};

class CHostWithClient : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ai_test::LoadAIData());
    ai_test::AssignProfiles({"ZQ_Regular", "ZQ_Rock", "Odin_Reckoner", "ZQ_Regular", "ZQ_Loose", "Monk_Charter",
                             "ZQ_Regular", "ZQ_Rock", "ZQ_Regular"});
    ASSERT_TRUE(StartSession(m_host, {&m_client}));
  }
  void TearDown() override { ai_test::ClearAssignedProfiles(); }

  void Send(const CNetMessage& message) { m_client.m_peer.SendMessageTo(0, &message, true); }
  bool Run(const std::function<bool()>& condition, u32 ms = 10000) { return RunPoker(m_all, condition, ms); }
  // The host's table plays (its own player and the bots by their AI) until the client's
  // player waits for his decision; the client's sync points are taken as reported.
  bool RunToClientTurn(CPokerPlayer* player) {
    CPokerGame& table = *m_host.m_session.GetGame(0);
    return Run([&] {
      player->SetWaitingForSync(false);
      return table.m_GameState == GS_BETTING && table.GetWhoIsUp() == player && player->m_BettingSubstate == SUBSTATE_REMOTE_HUMAN &&
             player->m_IsDecided == DECISION_NOT_MADE && table.IsPresentationDone();
    }, 30000);
  }
  // Hosts the open table, lets the client join and load, and starts.
  CPokerPlayer* StartWithClient() {
    EXPECT_TRUE(m_host.Create(gNetParameters(2), SESSION_HOST));
    CPokerPlayer* own = m_host.m_session.GetKeyPlayer();
    own->SetAI(true);  // the host's own player plays by his AI here
    CNetMsg_PokerJoinRequest join;
    Send(join);
    EXPECT_TRUE(Run([&] { return m_host.m_session.FindPlayerByPeer(1) != nullptr; }));
    EXPECT_EQ(m_host.m_session.StartNetSession(), 1);
    EXPECT_EQ(m_host.m_session.SetNetSessionReady(), 1);
    EXPECT_TRUE(Run([&] { return Count(m_client.From(0), NETMSG_POKER_READY_REQUEST) == 1; }));
    Send(CNetMsg_PokerClientReady());
    EXPECT_TRUE(Run([&] { return m_host.m_session.m_sessionStatus == STATUS_STARTED; }));
    EXPECT_TRUE(Run([&] { return Count(m_client.From(0), NETMSG_POKER_SESSION_START) == 1; }));
    return m_host.m_session.FindPlayerByPeer(1);
  }

  CPokerConsole m_host{"Host"};
  CPokerConsole m_client{"One"};
  std::vector<CPokerConsole*> m_all{&m_host, &m_client};
};

TEST_F(CHostWithClient, AJoinedClientGetsItsSlotAndIsSeated) {
  CPokerPlayer* player = StartWithClient();
  ASSERT_NE(player, nullptr);
  const std::vector<u32> got = m_client.From(0);
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got[0], NETMSG_POKER_JOIN_RESPONSE);
  EXPECT_EQ(player->m_usage, CPokerPlayer::USAGE_IN_GAME);
  EXPECT_EQ(player->m_pGame, m_host.m_session.GetGame(0));
  EXPECT_STREQ(player->m_Name, "One");
  EXPECT_EQ(m_host.m_session.CreateStateObject(CStringToID("PokerGame_1"), true), m_host.m_session.GetGame(0));
  EXPECT_EQ(m_host.m_session.CreateStateObject(CStringToID("NoSuchObject"), true), nullptr);
}

struct SBadDecision {
  const char* what;
  u32 decision;
  s32 raise;
  bool reachesSession;  // an enumeration outside its values is refused by the reader itself
};

TEST_F(CHostWithClient, DecisionsOutsideWhatTheTableAllowsChangeNothingAndAreAcknowledged) {
  CPokerPlayer* player = StartWithClient();
  ASSERT_NE(player, nullptr);
  CPokerGame& table = *m_host.m_session.GetGame(0);
  ASSERT_TRUE(RunToClientTurn(player)) << table.m_GameState << " up " << table.m_WhoIsUp << " seat "
                                       << player->m_PlayerIndex << " sub " << player->m_BettingSubstate << " dec "
                                       << player->m_IsDecided << " nudges " << table.m_Nudge.NudgePending() << " sync "
                                       << table.CheckSyncPoint() << " hands " << table.m_NumHands << " cash " << player->GetCash() << " out "
                                       << player->m_IsOut << " quick " << table.GetQuickPlay() << " local " << player->m_bIsLocal << " ai " << player->m_bIsAI;
  const int chips = gChipsAtTable(table);
  const int cash = player->GetCash();
  const SBadDecision cases[] = {
      {"a raise as a final decision", PD_RAISE, 200, true},
      {"no decision", 99, 0, false},
      {"a negative raise", PD_BET, -50, true},
      {"a raise past his chips", PD_BET, cash + 1000, true},
      {"a forced bet", PD_BIGBLIND, 0, true},
      {"thinking", PD_THINKING, 0, true},
  };
  int acks = Count(m_client.From(0), NETMSG_POKER_ACK_DECISION);
  for (const SBadDecision& c : cases) {
    SCOPED_TRACE(c.what);
    const CRawDecision d(c.decision, c.raise);
    const std::string log = gTraced([&] {
      Send(d);
      Run([] { return false; }, 150);
    });
    if (c.reachesSession) {
      EXPECT_NE(log.find("NETMSG_POKER_PLAYER_DECISION from peer 1 refused"), std::string::npos) << log;
      EXPECT_EQ(Count(m_client.From(0), NETMSG_POKER_ACK_DECISION), ++acks);
    }
    EXPECT_EQ(player->m_IsDecided, DECISION_NOT_MADE);
    EXPECT_EQ(table.GetWhoIsUp(), player);
    EXPECT_EQ(player->GetCash(), cash);
    EXPECT_EQ(gChipsAtTable(table), chips);
  }
  // A decision the table allows is made and the game goes on.
  CNetMsg_PokerPlayerDecision stay;
  stay.m_eDecision = (table.DetermineValidBettingChoices() & 0x04) != 0 ? PD_CALL : PD_CHECK;
  Send(stay);
  EXPECT_TRUE(Run([&] {
    player->SetWaitingForSync(false);
    return table.GetWhoIsUp() != player || player->m_IsDecided != DECISION_NOT_MADE;
  }));
  EXPECT_EQ(Count(m_client.From(0), NETMSG_POKER_ACK_DECISION), acks + 1);
  EXPECT_EQ(gChipsAtTable(table), chips);
}

// The table that has a game winner finishes the session, and the host tells the console.
TEST_F(CHostWithClient, AWonGameFinishesTheSessionAndTheClientIsTold) {
  CPokerPlayer* player = StartWithClient();
  ASSERT_NE(player, nullptr);
  CPokerGame& table = *m_host.m_session.GetGame(0);
  ASSERT_EQ(Count(m_client.From(0), NETMSG_POKER_SESSION_FINISH), 0);
  table.SetGameWinner(player->m_PlayerIndex);
  table.SetPendingGameState(GS_WONGAME);
  EXPECT_TRUE(Run([&] { return Count(m_client.From(0), NETMSG_POKER_SESSION_FINISH) == 1; }));
  EXPECT_EQ(m_host.m_session.m_sessionStatus, STATUS_FINISHED);
}

TEST_F(CHostWithClient, AJoinRequestToASitAndGoThatIsLoadingDisconnectsThePeer) {
  ASSERT_TRUE(m_host.Create(gNetParameters(3, NETGAMETYPE_SIT_N_GO), SESSION_HOST));
  ASSERT_EQ(m_host.m_session.StartNetSession(), 1);
  ASSERT_EQ(m_host.m_session.m_sessionStatus, STATUS_PENDING_READY);
  Send(CNetMsg_PokerJoinRequest());
  EXPECT_TRUE(Run([&] { return m_host.HasPlayerEvent(CNetGamePeer::EVENT_PLAYER_LEFT, 1, kReasonGameStarted); }));
  EXPECT_EQ(m_host.m_session.FindPlayerByPeer(1), nullptr);
}

}  // namespace
