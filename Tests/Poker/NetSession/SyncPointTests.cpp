// A client table's sync point: nothing goes to the host while a nudge is pending; once the
// queue has drained the client logs its report and sends exactly one sync point until the
// host acknowledges it.
#include "Game/Code/AI/PokerNetMessages.h"
#include "NetSessionFixture.h"

namespace {

TEST(PokerSyncPoint, AClientSendsOneSyncPointOnceItsNudgesHaveDrained) {
  CPokerConsole host("Host"), client("One");
  ASSERT_TRUE(StartSession(host, {&client}));
  ASSERT_TRUE(client.Create(gNetParameters(2), SESSION_CLIENT));
  CNetMsg_PokerJoinResponse joined;
  joined.m_iSessionPlayerIndex = 3;
  client.Receive(0, joined);
  CPokerPlayer* key = client.m_session.GetKeyPlayer();
  ASSERT_EQ(key, client.m_session.GetSessionPlayer(3));
  CPokerGame& table = *client.m_session.GetGame(0);
  key->SetGame(&table);
  key->SetWaitingForSync(true);
  table.m_AssetType = GAME_ASSETS_ALL;
  ASSERT_TRUE(table.m_Nudge.Queue(NS_DEAL_FLOP, 0));

  const std::vector<CPokerConsole*> both{&host, &client};
  const std::string pending = gTraced([&] { table.CheckToSendSyncPoint(); });
  EXPECT_EQ(pending.find("SENDING LOCAL PLAYER SYNC POINT!"), std::string::npos);
  RunPoker(both, [] { return false; }, 200);
  EXPECT_EQ(Count(host.From(1), NETMSG_POKER_SYNC_POINT), 0);

  table.m_Nudge.InitNewNudge(0);
  table.m_Nudge.ClearActiveNudge();
  const std::string drained = gTraced([&] {
    for (int i = 0; i < 5; ++i) {
      table.CheckToSendSyncPoint();
    }
  });
  EXPECT_NE(drained.find("SENDING LOCAL PLAYER SYNC POINT! - NumNudges = 0\n"), std::string::npos);
  ASSERT_TRUE(RunPoker(both, [&] { return Count(host.From(1), NETMSG_POKER_SYNC_POINT) > 0; }));
  RunPoker(both, [] { return false; }, 200);
  EXPECT_EQ(Count(host.From(1), NETMSG_POKER_SYNC_POINT), 1);

  // The acknowledgement lets the next sync point go.
  client.Receive(0, CNetMsg_PokerSyncAck());
  EXPECT_EQ(table.m_NetSyncPointSent, 0);
  table.CheckToSendSyncPoint();
  EXPECT_TRUE(RunPoker(both, [&] { return Count(host.From(1), NETMSG_POKER_SYNC_POINT) == 2; }));
}

}  // namespace
