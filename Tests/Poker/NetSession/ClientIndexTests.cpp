// A client session refuses the indexes a host sends that name no session player or table:
// the message does nothing, one line names it, and nothing stops.
#include "Game/Code/AI/PokerNetMessages.h"
#include "NetSessionFixture.h"

namespace {

// The tests link a host and a client console, but hand each message straight to the client
// session's handler with a chosen peer id. What matters is the text traced meanwhile, plus the
// session state afterwards: a refusal must show in both.
class CClientSession : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartSession(m_host, {&m_client}));
    ASSERT_TRUE(m_client.Create(gNetParameters(2), SESSION_CLIENT));
    // A table without assets queues no nudges, so the accepted flop at the end of the nudge test
    // needs this.
    m_client.m_session.GetGame(0)->m_AssetType = GAME_ASSETS_ALL;
  }
  std::string Receive(const CNetMessage& message) {
    return gTraced([&] { m_client.Receive(0, message); });
  }
  CPokerConsole m_host{"Host"};
  CPokerConsole m_client{"One"};
};

TEST_F(CClientSession, SessionAndTableIndexesOutsideTheSessionAreRefused) {
  CPokerSession& s = m_client.m_session;
  const s32 players = s.GetMaxSessionPlayers();
  // Slots count from zero, so the slot count itself is the first index past the end.
  for (s32 index : {players, -1, 9999}) {
    CNetMsg_PokerJoinResponse join;
    join.m_iSessionPlayerIndex = index;
    EXPECT_NE(Receive(join).find("NETMSG_POKER_JOIN_RESPONSE from peer 0 refused"), std::string::npos) << index;
    EXPECT_EQ(s.GetKeyPlayer(), nullptr);
  }
  // Index 1 is refused too: table 0 is the one index this client session accepts.
  for (s32 index : {9, -1, 1}) {
    CNetMsg_PokerReadyRequest ready;
    ready.m_focusedGameIndex = index;
    EXPECT_NE(Receive(ready).find("m_focusedGameIndex"), std::string::npos) << index;
    EXPECT_NE(s.m_sessionStatus, STATUS_PENDING_READY);
    CNetMsg_FocusedGameChangeRequest focus;
    focus.m_requestedGameIndex = index;
    EXPECT_NE(Receive(focus).find("m_requestedGameIndex"), std::string::npos) << index;
    EXPECT_EQ(s.m_PendingFocusedGameIndex, -1);
    EXPECT_EQ(s.m_TransitioningFocusedGame, 0);
    CNetMsg_SetPokerTimer timer;
    timer.m_PokerGameIndex = index;
    EXPECT_NE(Receive(timer).find("m_PokerGameIndex"), std::string::npos) << index;
    CNetMsg_PokerAckDecision ack;
    ack.m_gameIndex = index;
    EXPECT_NE(Receive(ack).find("m_gameIndex"), std::string::npos) << index;
  }
  // A good index is taken.
  CNetMsg_PokerJoinResponse join;
  // The last valid slot, one below the first refused index, pins the boundary from both sides.
  join.m_iSessionPlayerIndex = players - 1;
  m_client.Receive(0, join);
  EXPECT_EQ(s.GetKeyPlayer(), s.GetSessionPlayer(players - 1));
}

TEST_F(CClientSession, NudgesWhoseParameterNamesNoSessionPlayerAreRefused) {
  CPokerGame& table = *m_client.m_session.GetGame(0);
  struct SCase {
    eNudgeTypes kind;
    u32 param1;
  };
  const u32 players = static_cast<u32>(m_client.m_session.GetMaxSessionPlayers());
  // A table change packs the session player into the upper 16 bits of m_param1 and the old table
  // into the lower, so 30u << 16 means session player 30 from table 0. A removal uses the whole
  // number as the player.
  for (const SCase& c : {SCase{NS_SESSION_PLAYER_REMOVED, players}, SCase{NS_SESSION_PLAYER_REMOVED, 0xFFFFFFFF},
                         SCase{NS_PLAYER_TABLE_CHANGE, 30u << 16}}) {
    CNetMsg_PokerAddExternalEvent event;
    event.m_eventType = c.kind;
    event.m_param1 = c.param1;
    EXPECT_NE(Receive(event).find("NETMSG_POKER_ADD_EXTERNAL_EVENT from peer 0 refused: m_param1"), std::string::npos);
    EXPECT_EQ(table.m_Nudge.NudgePending(), 0);
  }
  CNetMsg_PokerAddExternalEvent missing;
  missing.m_gameIndex = 5;
  missing.m_eventType = NS_DEAL_FLOP;
  EXPECT_NE(Receive(missing).find("Game 5 doesn't exist"), std::string::npos);
  // From a console that is not the host, and a good one from the host.
  CNetMsg_PokerAddExternalEvent flop;
  flop.m_eventType = NS_DEAL_FLOP;
  // The same message object goes in twice. Peer 1 leaves the queue at 0 and peer 0 raises it to 1,
  // so the sender alone decides.
  m_client.Receive(1, flop);
  EXPECT_EQ(table.m_Nudge.NudgePending(), 0);
  m_client.Receive(0, flop);
  EXPECT_EQ(table.m_Nudge.NudgePending(), 1);
}

}  // namespace
