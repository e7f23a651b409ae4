// Networked poker across processes on loopback: the clients of an open No Limit hold'em
// table see every hand as the host plays it, a leaving player's seat is taken by a new
// console, a killed host is replaced by one of its clients, and a game that one player wins
// ends on every console. Every console checks the chips at the table after each hand. A
// console plays its hands or until the game is over. The machine may be loaded: every wait
// is generous.
#include <gtest/gtest.h>

#include "Network2/Code/NetGamePeer/CNetGamePeer.h"
#include "Network2/Code/NetTransport/ENet/NetENet.h"
#include "Poker/Net/PokerNetProcesses.h"

namespace {

// Thirty real-time hands; on a machine whose cores are all busy they take minutes.
const u32 kPlayTimeoutMs = 600000;
// A host starting up with its computer players; one hand.
const u32 kStartTimeoutMs = 60000;
const u32 kHandTimeoutMs = 60000;
// The clients of a silent host notice it when their link times out (8 to 30 seconds), then
// elect; the election's waits are within the new host's wait for the moved peers.
const u32 kHostLostTimeoutMs = kNetENetTimeoutMaximum + CNetGamePeer::MIGRATE_SESSION_WAIT_TIME;

// The host deals once both clients are in: every console sees every hand, however long the
// clients take to start on a loaded machine.
TEST(PokerNetLoopback, TwoClientsJoinAndSeeThirtyHandsAsTheHostPlaysThem) {
  CPokerNet net(1);
  CPeerProcess host(net, 1, {"--bots", "2", "--players", "3", "--hands", "30", "--seed", "11", "--verbose"});
  ASSERT_TRUE(WaitFor([&] { return host.Out().find("hosting") != std::string::npos; }, kStartTimeoutMs)) << host.Err();
  CPeerProcess one(net, 2, {"--hands", "30", "--seed", "12"});
  CPeerProcess two(net, 3, {"--hands", "30", "--seed", "13"});
  EXPECT_EQ(one.Wait(kPlayTimeoutMs), 0) << one.Out() << one.Err();
  EXPECT_EQ(two.Wait(kPlayTimeoutMs), 0) << two.Out() << two.Err();
  EXPECT_EQ(host.Wait(60000), 0) << host.Out();
  const std::string err = host.Err();
  EXPECT_NE(err.find("CPokerSession::HandlePokerJoinRequest - Peer 1 joined the session"), std::string::npos);
  EXPECT_NE(err.find("CPokerSession::HandlePokerJoinRequest - Peer 2 joined the session"), std::string::npos);
  // Message 40 travelled: the host applied the clients' decisions.
  EXPECT_NE(err.find("Handled Msg: NETMSG_POKER_PLAYER_DECISION"), std::string::npos);
  // The table's cash is that of the seats in play, hand after hand.
  EXPECT_EQ(err.find("NOT Equal to Table Cash"), std::string::npos);
  ExpectSameHands(one, host, 1, host.EndHand(30));
  ExpectSameHands(two, host, 1, host.EndHand(30));
  EXPECT_EQ(host.Log().find("chips-error"), std::string::npos);
}

}  // namespace

namespace {

TEST(PokerNetLoopback, ALeavingClientsSeatIsTakenByANewConsoleWhoPlaysOn) {
  CPokerNet net(2);
  CPeerProcess host(net, 1, {"--bots", "2", "--hands", "30", "--seed", "21", "--verbose"});
  ASSERT_TRUE(WaitFor([&] { return host.Out().find("seated") != std::string::npos; }, kStartTimeoutMs)) << host.Err();
  CPeerProcess one(net, 2, {"--hands", "30", "--seed", "22"});
  {
    CPeerProcess two(net, 3, {"--hands", "30", "--leave-after-hand", "10", "--seed", "23"});
    EXPECT_EQ(two.Wait(kPlayTimeoutMs), 0) << two.Out() << two.Err();
    ExpectSameHands(two, host, two.Hands().begin()->first, two.EndHand(10));
  }
  // The host releases the slot with nobody loading, then a new console on the same address
  // joins the game in progress: 30 and 31 {0}, then the start wait list and 33 once seated.
  CPeerProcess three(net, 3, {"--hands", "30", "--seed", "24", "--verbose"});
  EXPECT_EQ(three.Wait(kPlayTimeoutMs), 0) << three.Out() << three.Err();
  EXPECT_EQ(one.Wait(kPlayTimeoutMs), 0) << one.Out() << one.Err();
  EXPECT_EQ(host.Wait(60000), 0) << host.Out();
  const std::string err = three.Err();
  const size_t response = err.find("Handled Msg: NETMSG_POKER_JOIN_RESPONSE");
  const size_t ready = err.find("Handled Msg: NETMSG_POKER_READY_REQUEST");
  const size_t start = err.find("Handled Msg: NETMSG_POKER_SESSION_START");
  ASSERT_NE(response, std::string::npos);
  ASSERT_NE(ready, std::string::npos);
  ASSERT_NE(start, std::string::npos);
  EXPECT_LT(response, ready);
  EXPECT_LT(ready, start);
  const int joined = three.Hands().begin()->first;
  EXPECT_GT(joined, 10);
  EXPECT_LT(joined, 20);
  EXPECT_NE(three.Log().find("Console " + net.Address(3)), std::string::npos);
  ExpectSameHands(three, host, joined, host.EndHand(30));
  ExpectSameHands(one, host, one.Hands().begin()->first, host.EndHand(30));
  EXPECT_EQ(host.Log().find("chips-error"), std::string::npos) << host.Log();
}

TEST(PokerNetLoopback, AKilledHostIsReplacedByAClientAndTwentyMoreHandsPlay) {
  CPokerNet net(3);
  CPeerProcess host(net, 1, {"--bots", "2", "--hands", "1000", "--seed", "31"});
  ASSERT_TRUE(WaitFor([&] { return host.Out().find("seated") != std::string::npos; }, kStartTimeoutMs)) << host.Err();
  CPeerProcess one(net, 2, {"--hands", "40", "--seed", "32"});
  CPeerProcess two(net, 3, {"--hands", "40", "--seed", "33"});
  ASSERT_TRUE(WaitFor([&] { return (one.LastHand() >= 8 && two.LastHand() >= 8) || host.GameOverHand() > 0; },
                      kPlayTimeoutMs))
      << one.Log();
  ASSERT_EQ(host.GameOverHand(), 0) << host.Log();
  const int killedAt = host.LastHand();
  host.Kill();
  ASSERT_TRUE(WaitFor([&] {
    return one.Out().find("new-host") != std::string::npos || two.Out().find("new-host") != std::string::npos;
  }, kHostLostTimeoutMs)) << one.Out() << two.Out();
  const CPeerProcess& newHost = one.Out().find("new-host") != std::string::npos ? one : two;
  EXPECT_NE(newHost.Out().find("player-peer=0 bots-local=1"), std::string::npos) << newHost.Out();
  EXPECT_EQ(one.Wait(kPlayTimeoutMs), 0) << one.Out() << one.Err();
  EXPECT_EQ(two.Wait(kPlayTimeoutMs), 0) << two.Out() << two.Err();
  EXPECT_GE(40, killedAt + 20);
  // Both clients agree on every hand after the one under way when the host died.
  ExpectSameHands(one, two, killedAt + 2, one.EndHand(40));
}

// The host acknowledges a decision of peer 2 and dies before the table's change leaves it:
// the new host (peer 1, as linked as peer 2 and lower) is back at that turn and asks the
// player again, and the table plays on with the pots settled and the departed host's stack
// gone from the table.
TEST(PokerNetLoopback, AHostKilledRightAfterAcknowledgingADecisionIsReplacedAndTheTurnIsPlayed) {
  CPokerNet net(4);
  CPeerProcess host(net, 1, {"--bots", "2", "--hands", "1000", "--seed", "41", "--die-after-ack", "6", "2"});
  ASSERT_TRUE(WaitFor([&] { return host.Out().find("seated") != std::string::npos; }, kStartTimeoutMs)) << host.Err();
  CPeerProcess one(net, 2, {"--hands", "30", "--seed", "42", "--verbose"});
  CPeerProcess two(net, 3, {"--hands", "30", "--seed", "43", "--verbose"});
  EXPECT_EQ(host.Wait(kPlayTimeoutMs), 128 + SIGKILL) << host.Out() << host.Err();
  const int killedAt = host.LastHand();
  ASSERT_TRUE(WaitFor([&] {
    return one.Out().find("new-host") != std::string::npos || two.Out().find("new-host") != std::string::npos;
  }, kHostLostTimeoutMs)) << one.Out() << two.Out();
  const CPeerProcess& newHost = one.Out().find("new-host") != std::string::npos ? one : two;
  // The new host plays the turn on (a turn lost with the host would hold the hand for ever).
  const int atMigration = newHost.LastHand();
  EXPECT_TRUE(WaitFor([&] { return newHost.LastHand() > atMigration; }, kHandTimeoutMs)) << newHost.Log();
  EXPECT_EQ(one.Wait(kPlayTimeoutMs), 0) << one.Out() << one.Log();
  EXPECT_EQ(two.Wait(kPlayTimeoutMs), 0) << two.Out() << two.Log();
  EXPECT_LT(killedAt, 20);
  ExpectSameHands(one, two, killedAt + 2, one.EndHand(30));
  const std::string err = newHost.Err();
  EXPECT_NE(err.find("Handled Msg: NETMSG_POKER_PLAYER_DECISION"), std::string::npos);
  EXPECT_EQ(err.find("totalWinnings"), std::string::npos) << err.substr(err.find("totalWinnings"), 200);
  EXPECT_EQ(err.find("NOT Equal to Table Cash"), std::string::npos);
}

// Short stacks and every console seated from the first hand: the game goes on until one
// player holds every chip; then the host tells the others, and every console ends with that
// hand, its last line the same everywhere, the winner's stack all the chips.
TEST(PokerNetLoopback, AGameThatOnePlayerWinsEndsOnEveryConsoleAtTheSameHand) {
  CPokerNet net(5);
  CPeerProcess host(net, 1, {"--bots", "1", "--players", "3", "--cash", "1000", "--hands", "1000", "--seed", "51"});
  ASSERT_TRUE(WaitFor([&] { return host.Out().find("hosting") != std::string::npos; }, kStartTimeoutMs)) << host.Err();
  CPeerProcess one(net, 2, {"--hands", "1000", "--seed", "52"});
  CPeerProcess two(net, 3, {"--hands", "1000", "--seed", "53"});
  EXPECT_EQ(one.Wait(kPlayTimeoutMs), 0) << one.Out() << one.Log();
  EXPECT_EQ(two.Wait(kPlayTimeoutMs), 0) << two.Out() << two.Log();
  EXPECT_EQ(host.Wait(60000), 0) << host.Out() << host.Log();
  const int last = host.GameOverHand();
  ASSERT_GT(last, 0) << host.Out();
  const size_t winner = host.Out().find(" winner=");
  const std::string name = host.Out().substr(winner + 8, host.Out().find('\n', winner) - winner - 8);
  EXPECT_NE(host.Hands().at(last).find(" " + name + " 4000 "), std::string::npos) << host.Hands().at(last);
  for (const CPeerProcess* console : {&one, &two}) {
    EXPECT_EQ(console->GameOverHand(), last) << console->Out();
    EXPECT_NE(console->Out().find(" winner=" + name + "\n"), std::string::npos) << console->Out();
    ExpectSameHands(*console, host, 1, last);
  }
}

}  // namespace
