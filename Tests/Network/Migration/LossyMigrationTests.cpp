// A host and three clients in one process over loopback, every datagram passing a seeded
// link that loses 5 % of them, replicating one object per console; the host is then killed.
// The three go on in one game under the best-ranked client, their objects intact.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "Network/Migration/MigrationHarness.h"
#include "Network/StateEngine/TestStateObjects.h"

namespace {
typedef CNetGamePeer Peer;

const u32 kTimeoutMs = 30000;

std::string Seat(int console) { return "Seat" + std::to_string(console); }

TEST(LossyMigration, KillingTheHostLeavesTheOtherThreeInOneGameWithTheirStateIntact) {
  CLossyLink links[4] = {{21, 0.05, 0}, {22, 0.05, 0}, {23, 0.05, 0}, {24, 0.05, 0}};
  const std::vector<CLossyLink*> lossy{&links[0], &links[1], &links[2], &links[3]};
  std::unique_ptr<CMigratingConsole> pHost(new CMigratingConsole("Host"));
  CMigratingConsole x("X"), y("Y"), z("Z");
  const std::vector<CMigratingConsole*> clients{&x, &y, &z};
  const std::vector<CMigratingConsole*> all{pHost.get(), &x, &y, &z};
  for (int i = 0; i < 4; ++i) {
    all[i]->m_net.m_transport.SetRawFilter(&links[i]);
  }
  ASSERT_TRUE(StartSession(*pHost, {&x, &y, &z}, 4, lossy, kTimeoutMs));

  // Console i owns "Seat<i>" (the host's is Seat0); every console knows them all.
  CTestFactory factories[4];
  for (int i = 0; i < 4; ++i) {
    for (int owner = 0; owner < 4; ++owner) {
      factories[i].Add(Seat(owner).c_str(), owner);
    }
    ASSERT_TRUE(all[i]->m_engine.Init(&all[i]->m_peer));
    ASSERT_TRUE(all[i]->m_engine.Start(&factories[i]));
    ASSERT_TRUE(
        all[i]->m_engine.AddLocalStateObject(CStringToID(Seat(i).c_str()), 0, CNetStateObject::SOF_READ_ONLY, 100));
  }
  std::mt19937 random(2026);
  auto change = [&](const std::vector<int>& owners) {
    for (int owner : owners) {
      factories[owner].Object(Seat(owner).c_str()).Set(static_cast<int>(random() % 4), random());
    }
  };
  // Every console of the list holds every other's seat as its owner has it.
  auto agreed = [&](const std::vector<int>& consoles) {
    for (int i : consoles) {
      if (all[i]->m_engine.GetStatus() != CNetStateEngine::STATUS_SYNCED) return false;
      for (int owner : consoles) {
        const CTestStateObject& copy = factories[i].Object(Seat(owner).c_str());
        if (!copy.m_bIsAttached || !copy.m_bInitialStateSet ||
            !copy.SameValues(factories[owner].Object(Seat(owner).c_str()))) {
          return false;
        }
      }
    }
    return true;
  };
  for (int frame = 0; frame < 50; ++frame) {
    change({0, 1, 2, 3});
    RunMigrating(
        all, [] { return true; }, nullptr, 0, 0, lossy);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The clients rank each other by the link counts they told each other: the host is killed
  // once every count has arrived, so that all rank alike.
  auto ranked = [&] {
    for (CMigratingConsole* p : clients) {
      for (CMigratingConsole* q : clients) {
        const Peer::CPeerInfo* pEntry = p->Entry(q->m_peer.GetLocalPeerID());
        if (p != q && (pEntry == nullptr || pEntry->iNumConnections != q->m_peer.CountPeers(Peer::PEER_DIRECT))) {
          return false;
        }
      }
    }
    return true;
  };
  ASSERT_TRUE(RunMigrating(
      all,
      [&] {
        return agreed({0, 1, 2, 3}) && ranked();
      },
      nullptr, 0, kTimeoutMs, lossy))
      << DescribeMigration(all);

  pHost.reset();
  auto finished = [&] {
    for (CMigratingConsole* p : clients) {
      if (p->FinishedWith() == Peer::INVALID_PEER_ID || p->Status() != Peer::IN_GAME) return false;
    }
    return true;
  };
  ASSERT_TRUE(RunMigrating(clients, finished, nullptr, 0, kTimeoutMs, lossy)) << DescribeMigration(clients);
  for (CMigratingConsole* p : clients) {
    SCOPED_TRACE(p->m_peer.GetNickName());
    // All links were up: the lowest id hosts, at once after the loss was noticed.
    EXPECT_EQ(1u, p->FinishedWith());
    ASSERT_EQ(2u, p->m_migrationEvents.size());
    EXPECT_LE(p->m_migrationEvents[1].m_iTime - p->m_migrationEvents[0].m_iTime, u32(Peer::MIGRATE_HOST_WAIT_TIME));
    EXPECT_EQ(2u, p->m_peer.CountPeers(Peer::PEER_JOINED));
  }
  EXPECT_TRUE(x.m_peer.IsHost());
  EXPECT_EQ(0u, x.m_peer.GetLocalPeerID());
  for (CMigratingConsole* p : {&y, &z}) {
    ASSERT_NE(nullptr, p->Entry(0));
    EXPECT_STREQ("X", p->Entry(0)->nickName);
  }
  // The seats of the three stayed as they were; X's is now owned by peer 0; the host's is gone.
  EXPECT_TRUE(agreed({1, 2, 3}));
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(0u, factories[i].Object(Seat(1).c_str()).m_iOwnerID);
    EXPECT_EQ(2u, factories[i].Object(Seat(2).c_str()).m_iOwnerID);
    EXPECT_FALSE(factories[i].Object(Seat(0).c_str()).m_bIsAttached);
  }
  // And replication goes on under the new host.
  for (int frame = 0; frame < 30; ++frame) {
    change({1, 2, 3});
    RunMigrating(
        clients, [] { return true; }, nullptr, 0, 0, lossy);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(RunMigrating(
      clients,
      [&] {
        return agreed({1, 2, 3});
      },
      nullptr, 0, kTimeoutMs, lossy));
  EXPECT_GT(links[1].m_iLost + links[2].m_iLost + links[3].m_iLost, 0u);
}
}  // namespace
