// One host and three clients in one process over loopback, every datagram passing a
// seeded link that loses 5 % of them: they join, replicate objects for 300 frames, agree
// on every object at the end, and one client then leaves.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Network/GamePeerHarness.h"
#include "Network/StateEngine/TestStateObjects.h"

namespace {
typedef CNetGamePeer Peer;

const char* const kHostObjects[] = {"Session", "Table", "Player"};
// Order keys, paired by index with kHostObjects. The seats use 100, and as lower keys are listed
// first, the seats come ahead of these.
const u32 kHostKeys[] = {65533, 65534, 65535};
const int kNumClients = 3;
const int kFrames = 300;
const u32 kTimeoutMs = 30000;

// Client 0 gets "Seat1", so the number in the name is also the peer ID of the seat's owner.
std::string ClientObject(int client) { return "Seat" + std::to_string(client + 1); }

TEST(StateEngineEndToEnd, FourConsolesAgreeAfter300FramesOfLossyReplication) {
  // The links outlive the consoles whose datagrams pass them.
  CLossyLink links[4] = {{11, 0.05, 0}, {12, 0.05, 0}, {13, 0.05, 0}, {14, 0.05, 0}};
  const std::vector<CLossyLink*> lossy{&links[0], &links[1], &links[2], &links[3]};
  CGameConsole host("Host"), c1("One"), c2("Two"), c3("Three");
  CGameConsole* const clients[kNumClients] = {&c1, &c2, &c3};
  // Index 0 is the host and index i is the client with peer ID i. The links and factories use the
  // same index.
  const std::vector<CGameConsole*> all{&host, &c1, &c2, &c3};
  for (int i = 0; i < 4; ++i) {
    // The filter works on the receiving side, so each console loses datagrams by its own link and
    // random sequence.
    all[i]->m_net.m_transport.SetRawFilter(&links[i]);
  }
  // The session has to stand before the engines start, because Start is refused for a peer that is
  // not in a game.
  ASSERT_TRUE(StartSession(host, {&c1, &c2, &c3}, 4, lossy, kTimeoutMs));

  // Every console knows every object; the host owns its three, each client its seat.
  CTestFactory factories[4];
  for (int i = 0; i < 4; ++i) {
    for (const char* pName : kHostObjects) {
      factories[i].Add(pName, 0);
    }
    for (int c = 0; c < kNumClients; ++c) {
      factories[i].Add(ClientObject(c).c_str(), c + 1);
    }
    ASSERT_TRUE(all[i]->m_engine.Init(&all[i]->m_peer));
    ASSERT_TRUE(all[i]->m_engine.Start(&factories[i]));
  }
  for (int o = 0; o < 3; ++o) {
    // The first flags apply to the owner's object, the second to the copies at the other consoles.
    ASSERT_TRUE(host.m_engine.AddLocalStateObject(CStringToID(kHostObjects[o]), CNetStateObject::SOF_WRITE_ONLY,
                                                  CNetStateObject::SOF_READ_ONLY, kHostKeys[o]));
  }
  for (int c = 0; c < kNumClients; ++c) {
    // The factories accept only peer c + 1 as the owner of a seat, so the clients must have got
    // their IDs in list order.
    ASSERT_EQ(u32(c + 1), clients[c]->m_peer.GetLocalPeerID());
    ASSERT_TRUE(clients[c]->m_engine.AddLocalStateObject(CStringToID(ClientObject(c).c_str()), 0,
                                                         CNetStateObject::SOF_READ_ONLY, 100));
  }

  // Each frame the owners change some groups of their objects.
  std::mt19937 random(2026);
  std::uniform_int_distribution<int> group(0, CTestStateObject::kNumGroups - 1);
  for (int frame = 0; frame < kFrames; ++frame) {
    for (const char* pName : kHostObjects) {
      // C++ leaves open which argument draws its random number first, so values may differ between
      // compilers. The test does not mind, as it compares copies with the owner's object and not
      // with fixed numbers.
      factories[0].Object(pName).Set(group(random), random());
    }
    for (int c = 0; c < kNumClients; ++c) {
      if (random() % 2 == 0) {
        factories[c + 1].Object(ClientObject(c).c_str()).Set(group(random), random());
      }
    }
    // The condition holds from the start, so this call moves the consoles along without waiting
    // for a result.
    RunGames(
        all, [] { return true; }, 0, lossy);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  // True once each console is synced and its six objects are attached, have their initial state
  // and equal the owner's. The owner's own object takes the same test, so it needs
  // m_bInitialStateSet too.
  auto agreed = [&] {
    for (int i = 0; i < 4; ++i) {
      if (all[i]->m_engine.GetStatus() != CNetStateEngine::STATUS_SYNCED) return false;
      for (int owner = 0; owner < 4; ++owner) {
        const std::vector<std::string> names = owner == 0 ? std::vector<std::string>(kHostObjects, kHostObjects + 3)
                                                          : std::vector<std::string>{ClientObject(owner - 1)};
        for (const std::string& name : names) {
          const CTestStateObject& copy = factories[i].Object(name.c_str());
          if (!copy.m_bIsAttached || !copy.m_bInitialStateSet ||
              !copy.SameValues(factories[owner].Object(name.c_str()))) {
            return false;
          }
        }
      }
    }
    return true;
  };
  // The owners change nothing after the last frame, so this passes only if updates lost on the way
  // are made good.
  ASSERT_TRUE(RunGames(all, agreed, kTimeoutMs, lossy));
  // A run without any loss would prove nothing about recovery, so at least one lost datagram is
  // demanded.
  EXPECT_GT(links[0].m_iLost + links[1].m_iLost + links[2].m_iLost + links[3].m_iLost, 0u);
  for (int i = 0; i < 4; ++i) {
    u32 count = 0;
    for (CNetStateObject* p = all[i]->m_engine.GetHeadStateObject(); p != nullptr;
         p = all[i]->m_engine.GetNextStateObject(p)) {
      ++count;
    }
    // Three objects of the host plus three seats make six.
    EXPECT_EQ(6u, count) << "console " << i;
    EXPECT_EQ(0u, factories[i].Object("Table").m_iOwnerID);
    EXPECT_EQ(2u, factories[i].Object("Seat2").m_iOwnerID);
  }

  // The second client leaves; the others are told and drop its seat.
  const u32 reason = CStringToID("LeftTheTable");
  c2.m_peer.Disconnect(reason, false);
  ASSERT_TRUE(RunGames(
      all,
      [&] {
        // The leaver is not in this list. Its own end is checked by its status, and the others
        // must report peer 2 with the same reason that was given to Disconnect.
        for (CGameConsole* p : {&host, &c1, &c3}) {
          if (!p->HasPlayerEvent(Peer::EVENT_PLAYER_LEFT, 2, reason) ||
              p->m_engine.GetStateObjectByName(CStringToID("Seat2")) != nullptr) {
            return false;
          }
        }
        return c2.Status() == Peer::NOT_CONNECTED;
      },
      kTimeoutMs, lossy));
  EXPECT_EQ(3u, host.m_peer.GetNumCurrentPlayers());
  EXPECT_NE(nullptr, c1.m_engine.GetStateObjectByName(CStringToID("Seat3")));
  // Leaving the game stops the leaver's engine without a call of Stop.
  EXPECT_EQ(CNetStateEngine::STATUS_NOT_STARTED, c2.m_engine.GetStatus());
}
}  // namespace
