/*
 * Puts a host and three clients in one process, takes the host away and checks how the clients
 * carry the session on under the rejoin, reconnect and requery strategies. The fixture tests first
 * call Join, which brings the session to a known set of ids and link counts, and then lose the
 * host by destroying its console or by no longer running it. RunMigrating then updates just the
 * consoles it is given, so one left out of the list stands still. Waits inside the game are
 * measured on the shared frame clock, while RunMigrating's own timeout counts real time. Outcomes
 * are read from recorded events, peer entries and raw received messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "NetMessages/CNetSysMessages.h"
#include "Network/Migration/MigrationHarness.h"
#include "System/Core/SysID.h"

namespace {
typedef CNetGamePeer Peer;
typedef CMatchMakingSession Session;

// A host with clients X (1), Y (2) and Z (3), all in game, with every link but Y-Z up; the
// host is then lost.
class MigrationSession : public ::testing::Test {
 protected:
  void SetUp() override { m_clock.m_system.m_iTimeOfFrame = 1000; }

  // Clients connect one at a time, each waiting to be in game before the next starts, so ids
  // follow the order of Clients(): X 1, Y 2, Z 3. The tests rely on these numbers. The strategy is
  // set on the clients only, since the host does not take part in the migration.
  void Join(Session::EMigStrategy strategy) {
    for (CMigratingConsole* p : Clients()) {
      p->m_session.m_eStrategy = strategy;
    }
    m_pHost->m_peer.SetMaxPlayers(4);
    m_pHost->m_peer.HostGame();
    std::vector<CMigratingConsole*> all{m_pHost.get()};
    for (CMigratingConsole* p : Clients()) {
      all.push_back(p);
      ASSERT_TRUE(p->m_peer.ConnectToGame(m_pHost->Address()));
      ASSERT_TRUE(RunMigrating(
          all, [&] { return p->Status() == Peer::IN_GAME; }, &m_clock, 1));
    }
    ASSERT_EQ(1u, m_x.m_peer.GetLocalPeerID());
    ASSERT_EQ(3u, m_z.m_peer.GetLocalPeerID());
    // X links with both others; Y and Z only through the host. Then everyone tells its count.
    ASSERT_TRUE(RunMigrating(
        all,
        [&] {
          // Three links for X are the host, Y and Z. Waiting on the entries of Y and Z as well
          // makes sure both ends of each link count it as direct.
          return m_x.m_peer.CountPeers(Peer::PEER_DIRECT) == 3 && m_y.Entry(1)->HasFlags(Peer::PEER_DIRECT) &&
                 m_z.Entry(1)->HasFlags(Peer::PEER_DIRECT);
        },
        &m_clock, 1));
    // Must come after the links are up, or the counts told could be too low.
    for (CMigratingConsole* p : Clients()) {
      p->m_peer.SetLocalPeerStatusUpdated();
    }
    ASSERT_TRUE(RunMigrating(
        all,
        [&] {
          // X has 3 links, while Y and Z have 2 each: the host and X. The clients rank each other
          // by the counts they were told, so losing the host before these arrive could give
          // another choice of new host.
          return m_y.Entry(1)->iNumConnections == 3 && m_z.Entry(1)->iNumConnections == 3 &&
                 m_z.Entry(2)->iNumConnections == 2 && m_x.Entry(2)->iNumConnections == 2;
        },
        &m_clock, 1));
    ASSERT_FALSE(m_y.Entry(3)->HasFlags(Peer::PEER_DIRECT));
  }
  std::vector<CMigratingConsole*> Clients() { return {&m_x, &m_y, &m_z}; }
  // Destroying the console invalidates the pointer in lists built earlier from m_pHost.get();
  // after this call run only lists without it.
  void KillHost() {
    m_pHost.reset();
    m_iKilledAt = m_clock.m_system.m_iTimeOfFrame;
  }
  // Needs both the finish event and IN_GAME. The status alone would hold right after the kill,
  // while the clients have not yet noticed the loss.
  bool AllFinished(const std::vector<CMigratingConsole*>& consoles) {
    for (CMigratingConsole* p : consoles) {
      if (p->FinishedWith() == Peer::INVALID_PEER_ID || p->Status() != Peer::IN_GAME) {
        return false;
      }
    }
    return true;
  }

  // Declared before the consoles, so it is built first and outlives them.
  SFrameClock m_clock;
  std::unique_ptr<CMigratingConsole> m_pHost{new CMigratingConsole("Host")};
  CMigratingConsole m_x{"X"};
  CMigratingConsole m_y{"Y"};
  CMigratingConsole m_z{"Z"};
  // The three filters follow the consoles because their initialisers read the consoles' ports.
  // They are therefore destroyed before the consoles, which is why TearDown detaches them.
  CBlockPort m_yBlocksZ{m_z.Address().m_Port};
  CBlockPort m_zBlocksY{m_y.Address().m_Port};
  CBlockPort m_xBlocksHost{m_pHost->Address().m_Port};
  u32 m_iKilledAt = 0;

  void TearDown() override {
    m_x.m_net.m_transport.SetRawFilter(nullptr);
    m_y.m_net.m_transport.SetRawFilter(nullptr);
    m_z.m_net.m_transport.SetRawFilter(nullptr);
  }

 public:
  MigrationSession() {
    // Set in the constructor, before a test can call Join, so the link between Y and Z never comes
    // up. Each end blocks the other's port.
    m_y.m_net.m_transport.SetRawFilter(&m_yBlocksZ);
    m_z.m_net.m_transport.SetRawFilter(&m_zBlocksY);
  }
};

TEST_F(MigrationSession, TheBestLinkedClientHostsAndEveryFinishEventCarriesItsFormerID) {
  Join(Session::MIG_STRAT_REJOIN);
  KillHost();
  ASSERT_TRUE(RunMigrating(
      Clients(), [&] { return AllFinished(Clients()); }, &m_clock, 1));
  for (CMigratingConsole* p : Clients()) {
    // The event carries the id the new host had before the move. X was 1 and becomes 0, so all
    // three, X included, must report 1.
    EXPECT_EQ(1u, p->FinishedWith()) << p->m_peer.GetNickName();
    EXPECT_EQ(Peer::EVENT_MIGRATION_STARTED, p->m_migrationEvents[0].m_eType);
    EXPECT_EQ(1, p->m_session.m_transition.m_iCompleted);
  }
  EXPECT_TRUE(m_x.m_peer.IsHost());
  EXPECT_EQ(0u, m_x.m_peer.GetLocalPeerID());
  EXPECT_EQ(2u, m_x.m_peer.CountPeers(Peer::PEER_JOINED | Peer::PEER_DIRECT));
  // X moved as soon as both had asked, long before its wait of 10,000 ms ran out.
  EXPECT_LT(m_x.m_migrationEvents.back().m_iTime - m_iKilledAt, 1000u);
  for (CMigratingConsole* p : {&m_y, &m_z}) {
    ASSERT_NE(nullptr, p->Entry(0));
    // X's entry moved from 1 to 0; its former slot must not remain as a second copy of the same
    // player.
    EXPECT_EQ(nullptr, p->Entry(1));
    EXPECT_TRUE(p->Entry(0)->HasFlags(Peer::PEER_DIRECT | Peer::PEER_JOINED));
    EXPECT_EQ(0u, p->Entry(0)->iFlags & (Peer::PEER_MIGRATION_MEMBER | Peer::PEER_REJOIN_PENDING));
  }
  // The game goes on: Y reaches Z through the new host's relay.
  ASSERT_TRUE(RunMigrating(
      Clients(), [&] { return m_z.Entry(2) != nullptr && m_z.Entry(2)->iLastUpdateSequence > 0; }, &m_clock, 1));
  m_y.m_peer.SetLocalPeerStatusUpdated();
  // No console runs between Y's update and this reading, so it is the sequence before Y's news. Y
  // and Z have no direct link, so a higher number on Z later can only have come through X.
  const u32 before = m_z.Entry(2)->iLastUpdateSequence;
  ASSERT_TRUE(RunMigrating(
      Clients(), [&] { return m_z.Entry(2)->iLastUpdateSequence > before; }, &m_clock, 1));
}

TEST_F(MigrationSession, TheBestPlacedClientTakesOverWhenAskedIfItHasHeardTheSameSilence) {
  Join(Session::MIG_STRAT_REJOIN);
  std::vector<CMigratingConsole*> all{m_pHost.get(), &m_x, &m_y, &m_z};
  // While X hears its host, a rejoin request from Y changes nothing.
  CNetMsg_RejoinRequest request;
  request.m_iOldPeerID = 2;
  // X's own handle for its link with Y, which picks Y's messages out of all that X received.
  const u32 yOnX = m_x.Entry(2)->iNetHandle;
  ASSERT_TRUE(m_y.SendRaw(m_y.Entry(1)->iNetHandle, request));
  ASSERT_TRUE(RunMigrating(
      all,
      [&] {
        // Waits until the request, message id 1, has really reached X. Without this the checks
        // that nothing changed could pass merely because nothing had arrived.
        const std::vector<u32> ids = m_x.ReceivedIDs(yOnX);
        return std::find(ids.begin(), ids.end(), 1u) != ids.end();
      },
      &m_clock, 1));
  const u32 asked = m_clock.m_system.m_iTimeOfFrame;
  // Gives X another 100 ms of frame time to react before its unchanged state is checked.
  ASSERT_TRUE(RunMigrating(
      all, [&] { return m_clock.m_system.m_iTimeOfFrame > asked + 100; }, &m_clock, 1));
  EXPECT_EQ(Peer::IN_GAME, m_x.Status());
  EXPECT_FALSE(m_x.m_peer.IsHost());
  // Y stops hearing the host 2 s before the others do; then the host falls silent.
  m_yBlocksZ.m_iAlso = m_pHost->Address().m_Port;
  // From here Y's silence runs 2000 ms ahead of X's. If Y goes deaf at T, the host is last run at
  // about T + 2000, so when Y reaches its silence limit X is still some 2000 ms short of its own.
  const u32 yDeaf = m_clock.m_system.m_iTimeOfFrame;
  ASSERT_TRUE(RunMigrating(
      all, [&] { return m_clock.m_system.m_iTimeOfFrame >= yDeaf + 2000; }, &m_clock, 1));
  u32 accepted = 0;
  // The host object still exists but is left out of the list, so it is no longer updated.
  ASSERT_TRUE(RunMigrating(
      Clients(),
      [&] {
        // The condition also serves as a probe: it notes the frame in which Y is first seen
        // accepted by peer 1. Zero can mark "not yet" because the clock starts at 1000.
        if (accepted == 0 && m_y.m_peer.m_iMigrateAcceptedPeer == 1) {
          accepted = m_clock.m_system.m_iTimeOfFrame;
        }
        return AllFinished(Clients());
      },
      &m_clock, 1, 30000));
  ASSERT_TRUE(m_y.Started());
  const u32 yStarted = m_y.m_migrationEvents[0].m_iTime;
  EXPECT_LE(yStarted - yDeaf, CNetTransport::SILENCE_LIMIT + 100);
  // X took Y in at once, two seconds before its own silence limit, not at Y's next request.
  EXPECT_LT(accepted - yStarted, 500u);
  EXPECT_LT(m_x.m_migrationEvents[0].m_iTime - yStarted, 500u);
  for (CMigratingConsole* p : Clients()) {
    EXPECT_EQ(1u, p->FinishedWith()) << p->m_peer.GetNickName();
  }
  EXPECT_TRUE(m_x.m_peer.IsHost());
}

TEST_F(MigrationSession, TheBestPlacedClientThatMissedTheHostsLastDatagramTakesOverWhenTheSilenceItWasToldOfIsLongEnough) {
  Join(Session::MIG_STRAT_REJOIN);
  // The dead host's last datagram reaches Y and Z but not X: they lose it at once, X hears
  // only silence. Y's two requests reach X before 4 s of it; Y would host at 5 s.
  m_x.m_net.m_transport.SetRawFilter(&m_xBlocksHost);
  // The filter has to be in place before this call, as the host's last datagram goes out while it
  // is being destroyed.
  KillHost();
  ASSERT_TRUE(RunMigrating(
      Clients(),
      [&] {
        // A client dropping below CONNECTING ends the wait too, so a failed migration shows in the
        // checks per client below instead of as a timeout.
        return AllFinished(Clients()) || m_x.Status() < Peer::CONNECTING || m_y.Status() < Peer::CONNECTING ||
               m_z.Status() < Peer::CONNECTING;
      },
      &m_clock, 1, 30000));
  for (CMigratingConsole* p : Clients()) {
    SCOPED_TRACE(p->m_peer.GetNickName());
    EXPECT_EQ(Peer::IN_GAME, p->Status());
    EXPECT_EQ(1u, p->FinishedWith());
  }
  EXPECT_TRUE(m_x.m_peer.IsHost());
  EXPECT_FALSE(m_y.m_peer.IsHost());
  ASSERT_TRUE(m_x.Started());
  EXPECT_LE(m_x.m_migrationEvents[0].m_iTime - m_iKilledAt, Peer::HOST_SILENCE_SHARED_TIME + 100);
}

TEST_F(MigrationSession, UnderReconnectTheClientsMoveToNewConnectionsWithTheNewHost) {
  Join(Session::MIG_STRAT_RECONNECT);
  // Taken while X is still entry 1 on Y. After the migration X is entry 0, and a different handle
  // there proves that the old link was not reused.
  const u32 yOldLink = m_y.Entry(1)->iNetHandle;
  KillHost();
  ASSERT_TRUE(RunMigrating(
      Clients(), [&] { return AllFinished(Clients()); }, &m_clock, 1));
  for (CMigratingConsole* p : Clients()) {
    EXPECT_EQ(1u, p->FinishedWith()) << p->m_peer.GetNickName();
  }
  EXPECT_EQ(2u, m_x.m_peer.CountPeers(Peer::PEER_JOINED | Peer::PEER_DIRECT));
  ASSERT_NE(nullptr, m_y.Entry(0));
  EXPECT_TRUE(m_y.Entry(0)->HasFlags(Peer::PEER_DIRECT | Peer::PEER_JOINED));
  EXPECT_NE(yOldLink, m_y.Entry(0)->iNetHandle);
  EXPECT_EQ(CNetTransport::INVALID_NET_HANDLE, m_y.m_peer.m_iMigrateReconnectHandle);
}

TEST_F(MigrationSession, AClientThatNeverRejoinsIsRemovedWithHostMigrationFailed) {
  Join(Session::MIG_STRAT_REJOIN);
  KillHost();
  // Z stands still from here on.
  const std::vector<CMigratingConsole*> running{&m_x, &m_y};
  ASSERT_TRUE(RunMigrating(
      running, [&] { return AllFinished(running); }, &m_clock, 5, 20000));
  EXPECT_LE(m_x.m_migrationEvents.back().m_iTime - m_iKilledAt, u32(Peer::MIGRATE_SESSION_WAIT_TIME));
  EXPECT_TRUE(m_x.HasPlayerEvent(Peer::EVENT_PLAYER_LEFT, 3, Peer::REASON_HOST_MIGRATION_FAILED));
  // Y is waited for separately: X removes Z itself, and Y may hear of it some frames later.
  ASSERT_TRUE(RunMigrating(
      running, [&] { return m_y.HasPlayerEvent(Peer::EVENT_PLAYER_LEFT, 3, Peer::REASON_HOST_MIGRATION_FAILED); },
      &m_clock, 1));
  EXPECT_EQ(nullptr, m_y.Entry(3));
  EXPECT_EQ(1u, m_x.m_peer.CountPeers(Peer::PEER_JOINED));
}

TEST_F(MigrationSession, AConsoleJoiningDuringTheMigrationIsAdmittedWhenItAsksAgainAfterwards) {
  Join(Session::MIG_STRAT_REJOIN);
  KillHost();
  // Z stands still, so X stays migrating for a while.
  CMigratingConsole w("W");
  const std::vector<CMigratingConsole*> running{&m_x, &m_y, &w};
  ASSERT_TRUE(RunMigrating(
      running, [&] { return m_x.Status() == Peer::MIGRATING; }, &m_clock, 1));
  ASSERT_TRUE(w.m_peer.ConnectToGame(m_x.Address()));
  // Looks through the raw messages because W's status does not show the refusal: it stays
  // AUTHENTICATING.
  auto refusedWith = [&](u32 reason) {
    for (const SNetRecord* r : w.m_net.Received()) {
      if (r->m_data.size() == 17 && CGameConsole::Word(r->m_data, 0) == 2 && r->m_data[4] == 0 &&
          CGameConsole::Word(r->m_data, 9) == reason) {
        return true;
      }
    }
    return false;
  };
  ASSERT_TRUE(RunMigrating(
      running, [&] { return refusedWith(Peer::REASON_CURRENTLY_MIGRATING); }, &m_clock, 1));
  EXPECT_EQ(Peer::AUTHENTICATING, w.Status());
  // One frame of 1 ms at a time keeps the links' keep-alives within the silence limit.
  ASSERT_TRUE(RunMigrating(
      running, [&] { return w.Status() == Peer::IN_GAME; }, &m_clock, 1, 30000));
  EXPECT_EQ(Peer::IN_GAME, m_x.Status());
  EXPECT_TRUE(m_x.m_peer.IsHost());
  EXPECT_EQ(2u, m_x.m_peer.CountPeers(Peer::PEER_JOINED));  // Y and W; Z was removed
}

TEST_F(MigrationSession, RejoinRequestsAreRefusedOutsideTheirPlace) {
  Join(Session::MIG_STRAT_REJOIN);
  // Not migrating: NotExpected, straight back on the asking link.
  CNetMsg_RejoinRequest request;
  request.m_iOldPeerID = 1;
  const u32 xOnHost = m_x.Entry(0)->iNetHandle;
  ASSERT_TRUE(m_x.SendRaw(xOnHost, request));
  // Returns the reason of the refusal received on the given link. Zero means none has come yet, so
  // callers wait for a value other than zero.
  auto refusal = [](CMigratingConsole& c, u32 handle) -> u32 {
    for (const SNetRecord* r : c.m_net.Received()) {
      if (r->m_iHandle == handle && r->m_data.size() == 13 && CGameConsole::Word(r->m_data, 0) == 3) {
        return r->m_data[4] == 0 ? CGameConsole::Word(r->m_data, 5) : 0;
      }
    }
    return 0;
  };
  std::vector<CMigratingConsole*> all{m_pHost.get(), &m_x, &m_y, &m_z};
  ASSERT_TRUE(RunMigrating(
      all, [&] { return refusal(m_x, xOnHost) != 0; }, &m_clock, 1));
  EXPECT_EQ(Peer::REASON_NOT_EXPECTED, refusal(m_x, xOnHost));
  EXPECT_EQ(Peer::IN_GAME, m_x.Status());

  // Migrating, on a connection that belongs to no player: an id that was never in the
  // session, and a member's id that its own link did not ask for, are Request_Not_Expected.
  // Z stands still, so X waits for it in STAGE_DETERMINE_HOST.
  KillHost();
  const std::vector<CMigratingConsole*> running{&m_x, &m_y};
  // Once Y is accepted, X is known to be migrating and Z is the one client it still waits for.
  ASSERT_TRUE(RunMigrating(
      running, [&] { return m_y.m_peer.m_iMigrateAcceptedPeer == 1; }, &m_clock, 1));
  ASSERT_EQ(Peer::STAGE_DETERMINE_HOST, m_x.m_peer.GetMigrateStage());
  CTestConsole stranger(4);
  stranger.EnterNetMode();
  // 7 was never given out, while 3 is Z's id and still awaited. Each id gets a fresh connection,
  // so its handle keeps the two replies apart.
  for (u32 id : {7u, 3u}) {
    SCOPED_TRACE(id);
    const u32 handle = ConnectConsoles(stranger, m_x.m_net);
    ASSERT_NE(CNetTransport::INVALID_NET_HANDLE, handle);
    // Two words of four bytes, highest byte first: the message id, then the former peer id. For id
    // 7 the bytes are 0 0 0 1 0 0 0 7.
    std::vector<u8> bytes(8, 0);
    bytes[3] = 1;  // NETMSG_PLAYER_REJOIN_REQUEST
    bytes[7] = static_cast<u8>(id);
    ASSERT_TRUE(stranger.Send(handle, Peer::GAME_CHANNEL, bytes, true));
    u32 reason = 0;
    ASSERT_TRUE(RunMigrating(
        running,
        [&] {
          // The stranger is not in the list RunMigrating updates, so the condition has to run it
          // each frame.
          stranger.Update();
          for (const SNetRecord* r : stranger.Received()) {
            if (r->m_iHandle == handle && r->m_data.size() == 13 && CGameConsole::Word(r->m_data, 0) == 3) {
              // A reply whose byte 4 is not zero gives 0xFFFFFFFF, which ends the wait and then
              // fails the comparison below.
              reason = r->m_data[4] == 0 ? CGameConsole::Word(r->m_data, 5) : 0xFFFFFFFF;
            }
          }
          return reason != 0;
        },
        &m_clock, 1));
    EXPECT_EQ(Peer::REASON_REQUEST_NOT_EXPECTED, reason);
  }
  // Z's place must still be open: the stranger's claim to id 3 may not use it up.
  EXPECT_NE(0u, m_x.Entry(3)->iFlags & Peer::PEER_REJOIN_PENDING);
  EXPECT_EQ(Peer::MIGRATING, m_x.Status());
}

TEST_F(MigrationSession, UnderRequeryTheLowestIDHostsAtOnceAndTheOthersQueryAfter5000ms) {
  Join(Session::MIG_STRAT_REQUERY);
  const CNetConnectionInfo xAddress = m_x.Address();
  for (CMigratingConsole* p : {&m_y, &m_z}) {
    // Gives the test query a session to list, so that Y and Z find X when they ask.
    p->m_query.m_result = xAddress;
  }
  KillHost();
  ASSERT_TRUE(RunMigrating(
      Clients(), [&] { return m_y.Started() && m_z.Started() && m_x.Started(); }, &m_clock, 10));
  // Y's start stands for Z's as well, so the exact comparison below needs both to notice the loss
  // in the same frame.
  const u32 started = m_y.m_migrationEvents[0].m_iTime;
  EXPECT_TRUE(m_x.m_peer.IsHost());
  EXPECT_EQ(0u, m_x.m_peer.GetLocalPeerID());
  EXPECT_EQ(0u, m_x.m_peer.CountPeers(Peer::PEER_DIRECT));  // every link dropped
  EXPECT_EQ(Peer::STAGE_RECONNECT, m_x.m_peer.GetMigrateStage());
  EXPECT_EQ(Peer::STAGE_WAITING_TO_QUERY, m_y.m_peer.GetMigrateStage());

  // The step must divide the wait, as the start of the query is compared exactly: 5000 ms at 10 ms
  // a frame is 500 frames.
  ASSERT_TRUE(RunMigrating(
      Clients(), [&] { return !m_y.m_query.m_starts.empty() && !m_z.m_query.m_starts.empty(); }, &m_clock, 10));
  // X already hosts, so it has no session to look for.
  EXPECT_TRUE(m_x.m_query.m_starts.empty());
  for (CMigratingConsole* p : {&m_y, &m_z}) {
    EXPECT_EQ(u32(Peer::MIGRATE_PEER_REQUERY_WAIT_TIME), p->m_query.m_starts[0] - started);
    EXPECT_EQ(CStringToID("FromLastSession"), p->m_query.m_iType);
  }
  // They move to the session found, with the port replaced by their transport's host port.
  ASSERT_TRUE(RunMigrating(
      Clients(), [&] { return m_y.m_peer.GetMigrateStage() == Peer::STAGE_RECONNECT; }, &m_clock, 10));
  EXPECT_EQ(xAddress.m_Addr, m_y.m_peer.m_migrateReconnectInfo.m_Addr);
  EXPECT_EQ(m_y.m_net.m_transport.GetHostPort(), m_y.m_peer.m_migrateReconnectInfo.m_Port);
}

// Uses plain CGameConsole objects, which lack the test session that CMigratingConsole installs.
// The client then has nothing to migrate with and must end up disconnected, with the same reason
// in its last disconnect and in its event.
TEST(Migration, WithoutASessionObjectTheHostsLossEndsInHost_Left) {
  std::unique_ptr<CGameConsole> pHost(new CGameConsole("Host"));
  CGameConsole client("Client");
  ASSERT_TRUE(StartSession(*pHost, {&client}));
  pHost.reset();
  ASSERT_TRUE(RunGames(
      {&client}, [&] { return client.Status() == Peer::NOT_CONNECTED; }, 15000));
  EXPECT_EQ(Peer::REASON_HOST_LEFT, client.m_peer.GetLastDisconnectReason());
  EXPECT_TRUE(client.HasConnectionEvent(Peer::EVENT_DISCONNECTED, Peer::REASON_HOST_LEFT));
}
}  // namespace
