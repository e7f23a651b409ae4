// pokernetpeer consoles in processes of their own, on loopback addresses, through the lobby:
// a host and two clients gather, start together from it and play the same hands.
#include <algorithm>
#include <string>

#include "Poker/Net/PokerNetProcesses.h"

namespace {

const u32 kPlayTimeoutMs = 600000;

TEST(LobbyProcesses, AHostAndTwoClientsGatherStartTogetherAndPlayTheSameHands) {
  CPokerNet net(40);
  const std::string characters = std::string(VORN_SOURCE_DIR) + "/Data/Characters";
  // The seeds differ from console to console, so hands that agree at the end do not agree through
  // equal seeds.
  CPeerProcess host(net, 1, {"--lobby", characters, "--hands", "20", "--seed", "41", "--verbose"});
  // The clients are started once the host's own lobby shows its first player, so that there is a
  // lobby for them to join.
  ASSERT_TRUE(WaitFor([&] { return host.Out().find("lobby Players (1 / 8)") != std::string::npos; }, 60000))
      << host.Out() << host.Err();
  CPeerProcess one(net, 2, {"--lobby", characters, "--hands", "20", "--seed", "42", "--verbose"});
  CPeerProcess two(net, 3, {"--lobby", characters, "--hands", "20", "--seed", "43", "--verbose"});
  // The clients are waited for first, up to ten minutes each; by then the host should be ending
  // too and gets two minutes more.
  EXPECT_EQ(one.Wait(kPlayTimeoutMs), 0) << one.Out() << one.Err();
  EXPECT_EQ(two.Wait(kPlayTimeoutMs), 0) << two.Out() << two.Err();
  EXPECT_EQ(host.Wait(120000), 0) << host.Out();
  EXPECT_NE(host.Out().find("lobby Players (3 / 8)"), std::string::npos) << host.Out();
  const std::string hostErr = host.Err();
  for (const CPeerProcess* client : {&one, &two}) {
    const std::string out = client->Out();
    EXPECT_NE(out.find("started"), std::string::npos) << out;
    const std::string err = client->Err();
    // The set-up, the dealer and the other consoles' looks arrived.
    EXPECT_NE(err.find("Recieved Dealer blueprint from host"), std::string::npos) << err;
    size_t looks = 0;
    // Each search starts one character after the last hit, so every occurrence is counted once.
    // With three consoles a client should receive two looks, its own not among them.
    for (size_t at = err.find("Received blueprint for peer"); at != std::string::npos;
         at = err.find("Received blueprint for peer", at + 1)) {
      ++looks;
    }
    EXPECT_EQ(looks, 2u) << "the host's and the other client's\n" << err;
    EXPECT_EQ(err.find("Dropped"), std::string::npos) << err;
  }
  EXPECT_NE(hostErr.find("Received blueprint for peer 1"), std::string::npos);
  EXPECT_NE(hostErr.find("Received blueprint for peer 2"), std::string::npos);
  EXPECT_EQ(hostErr.find("NOT Equal to Table Cash"), std::string::npos);
  // The first hand of each client is read through begin() below, which needs a log with at least
  // one hand in it.
  ASSERT_FALSE(one.Hands().empty() || two.Hands().empty()) << one.Log() << two.Log();
  // The later of the two first hands: if one client began at hand 3 and the other at 4, both are
  // compared with the host from hand 4 on.
  const int first = std::max(one.Hands().begin()->first, two.Hands().begin()->first);
  ExpectSameHands(one, host, first, host.EndHand(20));
  ExpectSameHands(two, host, first, host.EndHand(20));
  EXPECT_EQ(host.Log().find("chips-error"), std::string::npos);
}

}  // namespace
