/*
 * Checks the table of other consoles that a game peer keeps: which ids it hands out, when it is
 * full, how the player limit is clamped and what Init accepts. The tests of these rules call one
 * peer directly and run no frames. The last test joins three consoles with StartSession and checks
 * what handlers added late are told.
 */
#include <gtest/gtest.h>

#include "Network/GamePeerHarness.h"

namespace {
typedef CNetGamePeer Peer;

// Each id handed out joins the table before the next is asked for.
TEST(GamePeerTable, PeerIDsSkipTheIDsInUseAndWrapBeforeTheNoneID) {
  struct SCase {
    std::vector<u32> m_inUse;
    u32 m_iSequence;
    u32 m_iFirst;
    u32 m_iSecond;
  };
  // With 1, 5 and 7 in use and the sequence at 3, the id expected is 8 rather than the free 3 or
  // 4, so ids go on after the highest one in use. After 0xFFFFFFFE comes 1, so neither 0xFFFFFFFF
  // nor 0 is handed out.
  const SCase cases[] = {
      {{1, 5, 7}, 3, 8, 9},
      {{}, 0xFFFFFFFE, 0xFFFFFFFE, 1},
      {{}, 1, 1, 2},
      {{2}, 1, 3, 4},
      // Past the wrap the ids still in use are not handed out again.
      {{0xFFFFFFFE}, 4, 1, 2},
      {{0xFFFFFFFE, 1, 2}, 4, 3, 4},
  };
  CGameConsole console("Console");
  Peer& peer = console.m_peer;
  for (const SCase& test : cases) {
    for (u32 id : test.m_inUse) {
      ASSERT_NE(nullptr, peer.AddNewPeer(id));
    }
    peer.m_iPeerIDSequence = test.m_iSequence;
    const u32 first = peer.GetNextPeerIDSequence();
    EXPECT_EQ(test.m_iFirst, first);
    ASSERT_NE(nullptr, peer.AddNewPeer(first));
    EXPECT_EQ(test.m_iSecond, peer.GetNextPeerIDSequence());
    // The cases share one console, so its entries are released or the ids of this case would still
    // be in use in the next.
    for (u32 i = 0; i < peer.m_iMaxPeers; ++i) {
      peer.m_pPeerInfo[i].Release();
    }
  }
}

TEST(GamePeerTable, AFullTableGivesNoEntry) {
  CGameConsole console("Console");
  for (u32 i = 0; i < CGameConsole::kNumSlots; ++i) {
    ASSERT_NE(nullptr, console.m_peer.AddNewPeer(Peer::INVALID_PEER_ID));
  }
  // The eight entries all carry the same invalid id, yet each took a slot of its own; the ninth
  // finds none and leaves the count at eight.
  EXPECT_EQ(nullptr, console.m_peer.AddNewPeer(Peer::INVALID_PEER_ID));
  EXPECT_EQ(CGameConsole::kNumSlots, console.m_peer.CountPeers(0xFFFFFFFF));
}

TEST(GamePeerTable, ThePlayerLimitStaysBetweenOneAndTheTableSizePlusOne) {
  CGameConsole console("Console");
  Peer& peer = console.m_peer;
  peer.SetMaxPlayers(0);
  EXPECT_EQ(1u, peer.GetCurrentParams().m_iMaxPlayers);
  peer.SetMaxPlayers(20);
  EXPECT_EQ(CGameConsole::kNumSlots + 1, peer.GetCurrentParams().m_iMaxPlayers);
  // 20 was cut to 8 + 1 = 9, so setting 9 again is no change and must leave the flag clear.
  peer.m_bGameStatusChanged = 0;
  peer.SetMaxPlayers(CGameConsole::kNumSlots + 1);
  EXPECT_EQ(0, peer.m_bGameStatusChanged);
}

TEST(GamePeerTable, InitRefusesWhatItCannotHold) {
  CTestConsole net(4);
  Peer peer;
  EXPECT_FALSE(peer.Init(nullptr, 4, "A"));
  // The transport has four slots, so 0 and 5 are both out of range, and a refused Init leaves the
  // peer uninitialized for the valid call below.
  EXPECT_FALSE(peer.Init(&net.m_transport, 0, "A"));
  EXPECT_FALSE(peer.Init(&net.m_transport, 5, "A"));
  EXPECT_EQ(Peer::NOT_INITIALIZED, peer.GetConnStatus());
  EXPECT_TRUE(peer.Init(&net.m_transport, 4, "A nickname longer than twenty"));
  EXPECT_FALSE(peer.Init(&net.m_transport, 4, "A"));
  EXPECT_STREQ("A nickname longer th", peer.GetNickName());
  EXPECT_EQ(Peer::NOT_CONNECTED, peer.GetConnStatus());
}

TEST(GamePeerTable, AnObserverAddedInTheGameHearsTheSessionSoFar) {
  CGameConsole host("Host"), a("A"), b("B");
  ASSERT_TRUE(StartSession(host, {&a, &b}));
  struct SConnections : CEventObserver<Peer::CConnectionEvent> {
    void HandleEvent(const Peer::CConnectionEvent& e) override { m_reasons.push_back(e.m_iReason); }
    std::vector<u32> m_reasons;
  } connections;
  struct SPlayers : CEventObserver<Peer::CPlayerEvent> {
    void HandleEvent(const Peer::CPlayerEvent& e) override {
      EXPECT_EQ(Peer::EVENT_PLAYER_JOINED, e.m_eType);
      // B is id 2 and has no entry in its own table, so its own event comes without peer info.
      EXPECT_EQ(e.m_iID == 2, e.m_pInfo == nullptr);
      m_ids.push_back(e.m_iID);
    }
    std::vector<u32> m_ids;
  } players;
  b.m_peer.AddEventHandler(&connections);
  b.m_peer.AddEventHandler(&players);
  EXPECT_EQ(std::vector<u32>{Peer::REASON_JOINED}, connections.m_reasons);
  // No frame runs after the handlers are added, so these events come from AddEventHandler itself:
  // B first, then the host (0) and A (1).
  EXPECT_EQ((std::vector<u32>{2, 0, 1}), players.m_ids);
}
}  // namespace
