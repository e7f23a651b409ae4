/*
 * Runs whole game sessions between in-process consoles to check how players are admitted, refused,
 * removed and let go. Most tests build a session with StartSession, act on one peer, let RunGames
 * drive the consoles until a condition holds, and then read the peer entries, flags, events and
 * disconnect reasons. The host has id 0 and clients get ids from 1 in join order, which is why
 * Entry(1) is the first client. Where time matters, an SFrameClock is declared before the consoles
 * and moved by hand with TickAt, so it also outlives them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "NetMessages/CNetSysMessages.h"
#include "Network/GamePeerHarness.h"
#include "System/Core/SysID.h"

namespace {
typedef CNetGamePeer Peer;

// Two grounds for refusal hold at once, so the reason D receives shows which check comes first:
// the player limit, then the password.
TEST(GamePeerJoin, AFullGameRefusesWithGameFullEvenWhenThePasswordIsWrongToo) {
  CGameConsole host("Host"), a("A"), b("B"), c("C"), d("D");
  host.m_peer.SetHostPassword("Secret");
  for (CGameConsole* p : {&a, &b, &c}) {
    p->m_peer.SetJoinPassword("Secret");
  }
  // The limit of 4 includes the host, so three clients already fill the game.
  ASSERT_TRUE(StartSession(host, {&a, &b, &c}, 4));
  d.m_peer.SetJoinPassword("wrong");
  ASSERT_TRUE(d.m_peer.ConnectToGame(host.Address()));
  ASSERT_TRUE(RunGames({&host, &a, &b, &c, &d}, [&] { return d.Status() == Peer::NOT_CONNECTED; }));
  EXPECT_EQ(Peer::REASON_GAME_FULL, d.m_peer.GetLastDisconnectReason());
  EXPECT_TRUE(d.HasConnectionEvent(Peer::EVENT_DISCONNECTED, Peer::REASON_GAME_FULL));
  // The two counts differ by one because the first includes the host itself, while CountPeers sees
  // only the others. The all-ones mask accepts an entry whatever its flags are.
  EXPECT_EQ(4u, host.m_peer.GetNumCurrentPlayers());
  EXPECT_EQ(3u, host.m_peer.CountPeers(0xFFFFFFFF));
}

TEST(GamePeerJoin, ThePasswordMustMatchExactly) {
  struct SCase {
    const char* m_pHostPassword;  // null: none required
    const char* m_pTyped;
    bool m_bAdmitted;
  };
  // The refused entries differ from "Secret" by case, by one character less, by one character
  // more, or by being empty. With no host password, whatever the client typed is accepted.
  const SCase cases[] = {
      {"Secret", "Secret", true}, {"Secret", "secret", false},  {"Secret", "SECRET", false},
      {"Secret", "Secre", false}, {"Secret", "Secret1", false}, {"Secret", "", false},
      {nullptr, "", true},        {nullptr, "anything", true},
  };
  for (const SCase& test : cases) {
    // A std::string must not be built from a null pointer, so the cases without a password print
    // "(none)".
    SCOPED_TRACE(std::string(test.m_pHostPassword ? test.m_pHostPassword : "(none)") + " / " + test.m_pTyped);
    // New consoles for each case keep a session or a disconnect reason from carrying over into the
    // next one.
    CGameConsole host("Host"), client("Client");
    if (test.m_pHostPassword != nullptr) {
      host.m_peer.SetHostPassword(test.m_pHostPassword);
    }
    host.m_peer.SetMaxPlayers(4);
    host.m_peer.HostGame();
    client.m_peer.SetJoinPassword(test.m_pTyped);
    ASSERT_TRUE(client.m_peer.ConnectToGame(host.Address()));
    // Either outcome ends the wait, so a wrong verdict shows up in the comparison below instead of
    // as a wait that never succeeds.
    ASSERT_TRUE(RunGames({&host, &client},
                         [&] { return client.Status() == Peer::IN_GAME || client.Status() == Peer::NOT_CONNECTED; }));
    EXPECT_EQ(test.m_bAdmitted, client.Status() == Peer::IN_GAME);
    if (!test.m_bAdmitted) {
      EXPECT_EQ(Peer::REASON_INCORRECT_PASSWORD, client.m_peer.GetLastDisconnectReason());
    }
  }
}

// Admits a player only when the join request carries no payload.
class CNoPayloadEvaluator : public Peer::CPeerEvaluator {
 public:
  // Every call is counted, admissions included, and the reason is written only on a refusal.
  bool ValidateNewPeer(const CNetMessage* pPayload, u32& reason) override {
    ++m_iCalls;
    if (pPayload != nullptr) {
      reason = CStringToID("Banned");
      return false;
    }
    return true;
  }
  int m_iCalls = 0;
};

TEST(GamePeerJoin, AnEvaluatorsRefusalIsTheJoiningConsolesReason) {
  CGameConsole host("Host"), a("A"), b("B");
  CNoPayloadEvaluator evaluator;
  EXPECT_TRUE(host.m_peer.AddPeerEvaluator(&evaluator));
  // A duplicate and a null are both turned down. Had the duplicate been registered, A's join alone
  // would have run the evaluator twice and the count checked below would be too high.
  EXPECT_FALSE(host.m_peer.AddPeerEvaluator(&evaluator));
  EXPECT_FALSE(host.m_peer.AddPeerEvaluator(nullptr));
  ASSERT_TRUE(StartSession(host, {&a}));
  // Any message type would do here, since the evaluator looks only at whether there is a payload.
  CNetMsg_ChatStatus payload;
  b.m_peer.SetConnectionPayload(&payload);
  ASSERT_TRUE(b.m_peer.ConnectToGame(host.Address()));
  ASSERT_TRUE(RunGames({&host, &a, &b}, [&] { return b.Status() == Peer::NOT_CONNECTED; }));
  EXPECT_EQ(CStringToID("Banned"), b.m_peer.GetLastDisconnectReason());
  // One call admitted A, which sent no payload, and one refused B.
  EXPECT_EQ(2, evaluator.m_iCalls);
  EXPECT_EQ(1u, host.m_peer.CountPeers(Peer::PEER_JOINED));
}

// Whether the console has a live link and each carried a datagram at this frame-clock time.
bool HeardAt(const CGameConsole& console, u32 time) {
  const CNetTransport& transport = console.m_net.m_transport;
  // Stays false when no link is connected, so a console that has lost all its links does not count
  // as having heard from them.
  bool any = false;
  for (u32 i = 0; i < transport.m_iNumPeers; ++i) {
    const CNetPeer* pSlot = transport.GetPeer(i);
    if (pSlot->m_eState == NET_PEER_STATE_CONNECTED) {
      any = true;
      // An exact match works because the test holds the frame clock at one value while the games
      // run.
      if (pSlot->m_iLastReceiveTime != time) {
        return false;
      }
    }
  }
  return any;
}

// The refusal must not end the attempt: A stays in AUTHENTICATING and sends its request again once
// the wait is over.
TEST(GamePeerJoin, AJoinRefusedDuringAMigrationIsAskedAgainAfterTenSeconds) {
  SFrameClock frameClock;
  frameClock.m_system.TickAt(5000);
  CGameConsole host("Host"), a("A");
  // The session is opened by hand because the host's status has to be forced before A connects.
  host.m_peer.SetMaxPlayers(4);
  host.m_peer.HostGame();
  host.m_peer.m_eConnStatus = Peer::MIGRATING;  // as a new host before its session moved
  ASSERT_TRUE(a.m_peer.ConnectToGame(host.Address()));
  // A nonzero attempt time shows that the refusal has reached A and the wait has begun, here at
  // clock 5000.
  ASSERT_TRUE(RunGames({&host, &a}, [&] { return a.m_peer.m_iMigrateAttemptTime != 0; }));
  EXPECT_EQ(Peer::AUTHENTICATING, a.Status());
  // From here the host would admit A, so only A's own waiting time still delays the join.
  host.m_peer.m_eConnStatus = Peer::IN_GAME;
  // The frame clock moves on in steps well within the silence limit, each once both sides
  // have heard each other at the time before it.
  for (u32 time = 5000; time <= 15000; time += 2500) {
    frameClock.m_system.TickAt(time);
    ASSERT_TRUE(RunGames({&host, &a}, [&] { return HeardAt(host, time) && HeardAt(a, time); })) << time;
  }
  EXPECT_EQ(Peer::AUTHENTICATING, a.Status());
  EXPECT_EQ(0u, host.m_peer.CountPeers(0xFFFFFFFF));
  // 15001 - 5000 = 10001 ms, the first value beyond ten seconds, so the limit itself still counts
  // as waiting.
  frameClock.m_system.TickAt(15001);
  ASSERT_TRUE(RunGames({&host, &a}, [&] { return a.Status() == Peer::IN_GAME; }));
  // The refused request used up no id: A still becomes player 1.
  EXPECT_EQ(1u, a.m_peer.GetLocalPeerID());
}

TEST(GamePeerJoin, ASecondJoinRequestOnAPlayersLinkChangesNothing) {
  CGameConsole host("Host"), a("A"), b("B");
  ASSERT_TRUE(StartSession(host, {&a, &b}));
  CNetMsg_JoinRequest again(0, "Again", "", nullptr);
  ASSERT_TRUE(a.SendRaw(a.Entry(0)->iNetHandle, again));
  // This status serves as a marker. It follows the join request on the same link, so once the host
  // shows the new nickname it has already dealt with the request, and the checks below are not
  // made too early.
  CNetMsg_PeerStatus status;
  // The number has to be no lower than that of the last status the host took from A, or the marker
  // would be ignored as outdated.
  status.m_iSequence = 100;
  status.m_iPeerID = 1;
  std::strcpy(status.m_nickName, "Marker");
  ASSERT_TRUE(a.SendRaw(a.Entry(0)->iNetHandle, status));
  ASSERT_TRUE(RunGames({&host, &a, &b}, [&] { return std::strcmp(host.Entry(1)->nickName, "Marker") == 0; }));
  // Still only A and B. A second admission would have taken the next free id, 3.
  EXPECT_EQ(2u, host.m_peer.CountPeers(0xFFFFFFFF));
  EXPECT_EQ(nullptr, host.Entry(3));
}

TEST(GamePeerJoin, AStatusOlderThanTheLastIsIgnoredAndAnEqualOneApplied) {
  CGameConsole host("Host"), a("A"), b("B");
  ASSERT_TRUE(StartSession(host, {&a, &b}));
  const u32 toB = a.Entry(2)->iNetHandle;
  // 1000 is applied, 999 is older and dropped, and the second 1000 equals the last and is applied
  // again.
  const struct {
    u32 m_iSequence;
    const char* m_pName;
  } statuses[] = {{1000, "Six"}, {999, "Four"}, {1000, "Again"}};
  for (const auto& s : statuses) {
    CNetMsg_PeerStatus status;
    status.m_iSequence = s.m_iSequence;
    status.m_iPeerID = 1;
    std::strcpy(status.m_nickName, s.m_pName);
    ASSERT_TRUE(a.SendRaw(toB, status));
  }
  // The name can only become "Again" if an equal sequence number is accepted; otherwise it would
  // stay "Six".
  ASSERT_TRUE(RunGames({&host, &a, &b}, [&] { return std::strcmp(b.Entry(1)->nickName, "Again") == 0; }));
  // Counts B's update events for player 1, whatever name they brought. The two applied statuses
  // give one each, and A's ordinary statuses may add more, hence a lower bound rather than an
  // exact number.
  int sawFour = 0;
  for (const SPeerEventRecord& r : b.m_events) {
    sawFour += !r.m_bConnection && r.m_iType == Peer::EVENT_PLAYER_UPDATED && r.m_iID == 1 ? 1 : 0;
  }
  EXPECT_GE(sawFour, 2);
  EXPECT_EQ(1000u, b.Entry(1)->iLastUpdateSequence);
}

TEST(GamePeerJoin, ClientsRankBetterHostsByLinksAndThenByID) {
  CGameConsole host("Host"), a("A"), b("B");
  ASSERT_TRUE(StartSession(host, {&a, &b}));
  // Ranking depends on the link counts, so the test waits until each client knows the other's
  // count and neither has a status change outstanding.
  ASSERT_TRUE(RunGames({&host, &a, &b}, [&] {
    return a.Entry(2)->iNumConnections == 2 && b.Entry(1)->iNumConnections == 2 && !a.m_peer.m_bPeerStatusChanged &&
           !b.m_peer.m_bPeerStatusChanged;
  }));
  // Both have two links: the lower id is the better host.
  EXPECT_TRUE(b.Entry(1)->HasFlags(Peer::PEER_BETTER_HOST));
  // The flag belongs to the viewer's own table: B marks player 1 as better than itself, while A
  // marks neither player 2 nor the host.
  EXPECT_FALSE(a.Entry(2)->HasFlags(Peer::PEER_BETTER_HOST));
  EXPECT_FALSE(a.Entry(0)->HasFlags(Peer::PEER_BETTER_HOST));
}

TEST(GamePeerJoin, ARemovedPlayerIsToldNothingAndItsLinkClosesLater) {
  SFrameClock frameClock;
  frameClock.m_system.TickAt(1000);
  CGameConsole host("Host"), a("A"), b("B");
  ASSERT_TRUE(StartSession(host, {&a, &b}));
  const u32 reason = CStringToID("Kicked");
  // The host reports the departure at once but keeps the entry, flagged as releasing, so the link
  // outlives the removal for a while.
  host.m_peer.DisconnectPeer(1, reason);
  EXPECT_TRUE(host.HasPlayerEvent(Peer::EVENT_PLAYER_LEFT, 1, reason));
  EXPECT_TRUE(host.Entry(1)->HasFlags(Peer::PEER_RELEASING));
  ASSERT_TRUE(RunGames({&host, &a, &b}, [&] { return b.HasPlayerEvent(Peer::EVENT_PLAYER_LEFT, 1, reason); }));
  // Checked only after B has received the news, so A's silence is not just a matter of looking too
  // soon.
  EXPECT_FALSE(a.HasPlayerEvent(Peer::EVENT_PLAYER_LEFT, 1, reason));
  EXPECT_EQ(Peer::IN_GAME, a.Status());
  // 300 ms after the removal at 1000, a single host update is enough to drop the entry.
  frameClock.m_system.TickAt(1300);
  host.Update();
  EXPECT_EQ(nullptr, host.Entry(1));
  // The link to the host closed: A has lost its host.
  ASSERT_TRUE(
      RunGames({&host, &a, &b}, [&] { return a.HasPlayerEvent(Peer::EVENT_PLAYER_LEFT, 0, Peer::REASON_TIMED_OUT); }));
}

TEST(GamePeerJoin, ANewcomerHearsTheResponseTheStatusThePlayersPresentAndThenItself) {
  CGameConsole host("Host"), a("A"), b("B"), c("C");
  host.m_peer.SetGameName("Table");
  ASSERT_TRUE(StartSession(host, {&a, &b}));
  ASSERT_TRUE(c.m_peer.ConnectToGame(host.Address()));
  // Each client must be linked to three joined peers, the host and the two other clients, before
  // the recorded messages are complete enough to examine.
  ASSERT_TRUE(RunGames({&host, &a, &b, &c}, [&] {
    return c.m_peer.CountPeers(Peer::PEER_DIRECT | Peer::PEER_JOINED) == 3 &&
           a.m_peer.CountPeers(Peer::PEER_DIRECT | Peer::PEER_JOINED) == 3 &&
           b.m_peer.CountPeers(Peer::PEER_DIRECT | Peer::PEER_JOINED) == 3;
  }));

  // Keeps only game messages that came over C's link to the host. Traffic from A and B arrives in
  // between and would upset the order being checked.
  std::vector<const SNetRecord*> fromHost;
  for (const SNetRecord* r : c.m_net.Received()) {
    if (r->m_iChannel == Peer::GAME_CHANNEL && r->m_iHandle == c.Entry(0)->iNetHandle) {
      fromHost.push_back(r);
    }
  }
  // One response, one status and three player messages make five. This must be an assertion,
  // because the lines below index up to element 4.
  ASSERT_GE(fromHost.size(), 5u);
  EXPECT_EQ(u32(NETMSG_PLAYER_JOIN_RESPONSE), CGameConsole::Word(fromHost[0]->m_data, 0));
  EXPECT_EQ(u32(NETMSG_GAME_STATUS_UPDATE), CGameConsole::Word(fromHost[1]->m_data, 0));
  const u32 expectedIDs[3] = {1, 2, 3};
  // Message 2 + i introduces player i + 1. The id is read at byte 4 and the newcomer flag at byte
  // 12, which is set only in the last message, the one about C itself.
  for (int i = 0; i < 3; ++i) {
    const std::vector<u8>& joined = fromHost[2 + i]->m_data;
    EXPECT_EQ(u32(NETMSG_PLAYER_JOINED_GAME), CGameConsole::Word(joined, 0));
    EXPECT_EQ(expectedIDs[i], CGameConsole::Word(joined, 4));
    EXPECT_EQ(i == 2 ? 1 : 0, joined[12]) << "newcomer flag of message " << i;
  }
  EXPECT_EQ(3u, c.m_peer.GetLocalPeerID());
  EXPECT_STREQ("Table", c.m_peer.GetCurrentParams().m_gameName);
  // The newcomer opened the links; the players present opened none.
  EXPECT_TRUE(c.Entry(1)->HasFlags(Peer::PEER_WE_CONNECT));
  EXPECT_TRUE(c.Entry(2)->HasFlags(Peer::PEER_WE_CONNECT));
  // The same link seen from the other end: the flag marks the side that opened it, so A and B do
  // not carry it for C.
  EXPECT_FALSE(a.Entry(3)->HasFlags(Peer::PEER_WE_CONNECT));
  EXPECT_FALSE(b.Entry(3)->HasFlags(Peer::PEER_WE_CONNECT));
  EXPECT_STREQ("C", a.Entry(3)->nickName);
  EXPECT_TRUE(a.HasPlayerEvent(Peer::EVENT_PLAYER_JOINED, 3, 0));
}

TEST(GamePeerJoin, AnEarlyHandshakeFromAnotherAddressDoesNotBecomeThePlayer) {
  CGameConsole host("Host"), a("A"), b("B");
  ASSERT_TRUE(StartSession(host, {&a}));
  // A console outside the session links to A and claims the id the next player will get.
  CTestConsole forger(4);
  forger.EnterNetMode();
  const u32 forgerLink = forger.m_transport.ConnectToPeer(a.Address(), false);
  ASSERT_NE(CNetTransport::INVALID_NET_HANDLE, forgerLink);
  // RunGames drives only the game consoles, so the forger gets its update inside the condition,
  // before each check.
  auto runAll = [&](const std::function<bool()>& condition) {
    return RunGames({&host, &a, &b}, [&] {
      forger.Update();
      return condition();
    });
  };
  ASSERT_TRUE(runAll([&] { return forger.HasEvent(SNetRecord::CONNECTED, forgerLink); }));
  CNetMsg_PeerHandshake claim;
  // The host is 0 and A is 1, so the next player to join will be given 2.
  claim.m_iMyID = 2;
  claim.SetNickname("Mallory");
  u8 bytes[64];
  CNetBuffer buffer(bytes, sizeof(bytes));
  ASSERT_TRUE(claim.WriteToBuffer(buffer));
  ASSERT_TRUE(forger.m_transport.SendToPeer(forgerLink, Peer::GAME_CHANNEL, buffer, true));
  ASSERT_TRUE(runAll([&] { return a.Entry(2) != nullptr; }));
  // The exact comparison also proves that PEER_JOINED is missing: a handshake alone gives an entry
  // and a link, but not membership.
  EXPECT_EQ(u32(Peer::PEER_EARLY_HANDSHAKE | Peer::PEER_DIRECT), a.Entry(2)->iFlags);

  // The real player 2 joins: the host introduces it from its own address.
  ASSERT_TRUE(b.m_peer.ConnectToGame(host.Address()));
  // The entry may be missing for a moment while the claim gives way to the real player, hence the
  // null check. The forger's link must be closed as well, not merely ignored.
  ASSERT_TRUE(runAll([&] {
    const Peer::CPeerInfo* pEntry = a.Entry(2);
    return b.Status() == Peer::IN_GAME && pEntry != nullptr &&
           pEntry->HasFlags(Peer::PEER_DIRECT | Peer::PEER_JOINED) &&
           forger.HasEvent(SNetRecord::DISCONNECTED, forgerLink);
  }));
  EXPECT_EQ(2u, b.m_peer.GetLocalPeerID());
  EXPECT_STREQ("B", a.Entry(2)->nickName);
  // The port tells the two claimants apart: the entry now points to B's address rather than the
  // forger's.
  EXPECT_EQ(b.Address().m_Port, a.Entry(2)->conInfo.m_Port);
  EXPECT_TRUE(b.Entry(1)->HasFlags(Peer::PEER_DIRECT | Peer::PEER_JOINED));
}

TEST(GamePeerJoin, PlayersLinkedBeforeTheHostIntroducedThemLearnEachOthersLinkCounts) {
  CGameConsole host("Host"), a("A"), b("B");
  ASSERT_TRUE(StartSession(host, {&a}));
  // A hears its host late: B links to A, shakes hands and tells its status before the host
  // introduces B to A.
  CBlockPort aDeafToHost(host.Address().m_Port);
  a.m_net.m_transport.SetRawFilter(&aDeafToHost);
  ASSERT_TRUE(b.m_peer.ConnectToGame(host.Address()));
  // Waits for the order under test: A has B only as an early handshake, and B's status has already
  // arrived on that link.
  ASSERT_TRUE(RunGames({&host, &a, &b}, [&] {
    const Peer::CPeerInfo* pEntry = a.Entry(2);
    if (pEntry == nullptr || !pEntry->HasFlags(Peer::PEER_EARLY_HANDSHAKE | Peer::PEER_DIRECT)) {
      return false;
    }
    const std::vector<u32> ids = a.ReceivedIDs(pEntry->iNetHandle);
    return std::find(ids.begin(), ids.end(), u32(NETMSG_PEER_STATUS_UPDATE)) != ids.end();
  }));
  // The filter is a local object that is destroyed before the consoles, so it has to be detached;
  // doing so also lets the introduction through.
  a.m_net.m_transport.SetRawFilter(nullptr);
  // Each holds the other's count of links (the host and each other) as the other has it.
  EXPECT_TRUE(RunGames({&host, &a, &b}, [&] {
    return a.Entry(2)->HasFlags(Peer::PEER_JOINED | Peer::PEER_DIRECT) && a.Entry(2)->iNumConnections == 2 &&
           b.Entry(1) != nullptr && b.Entry(1)->iNumConnections == 2;
  })) << "A holds " << a.Entry(2)->iNumConnections << " for B, B holds "
      << (b.Entry(1) != nullptr ? b.Entry(1)->iNumConnections : 0) << " for A";
}

TEST(GamePeerJoin, AHostThatLeavesStaysDisconnectingFor300Milliseconds) {
  SFrameClock frameClock;
  frameClock.m_system.TickAt(1000);
  CGameConsole host("Host"), a("A"), b("B");
  ASSERT_TRUE(StartSession(host, {&a, &b}));
  const u32 reason = CStringToID("ClosedByHost");
  host.m_peer.Disconnect(reason, false);
  EXPECT_EQ(Peer::DISCONNECTING, host.Status());
  // The clients hear the given reason while the host is still disconnecting, which is what the
  // delay leaves time for.
  ASSERT_TRUE(RunGames({&host, &a, &b}, [&] {
    return a.HasPlayerEvent(Peer::EVENT_PLAYER_LEFT, 0, reason) && b.HasPlayerEvent(Peer::EVENT_PLAYER_LEFT, 0, reason);
  }));
  // At exactly 300 ms the host is still disconnecting and only 1301 ends it. A removed player's
  // entry, by contrast, is already gone at 300.
  frameClock.m_system.TickAt(1300);
  host.Update();
  EXPECT_EQ(Peer::DISCONNECTING, host.Status());
  frameClock.m_system.TickAt(1301);
  for (CGameConsole* p : {&host, &a, &b}) {
    p->Update();
  }
  EXPECT_EQ(Peer::NOT_CONNECTED, host.Status());
  EXPECT_TRUE(host.HasConnectionEvent(Peer::EVENT_DISCONNECTED, reason));
  EXPECT_EQ(0u, host.m_peer.CountPeers(0xFFFFFFFF));
  // No session can move to another host, so the clients end theirs.
  for (CGameConsole* p : {&a, &b}) {
    EXPECT_EQ(Peer::NOT_CONNECTED, p->Status());
    // The event for player 0 carried the host's own reason, but the clients' sessions end with
    // REASON_HOST_LEFT.
    EXPECT_EQ(Peer::REASON_HOST_LEFT, p->m_peer.GetLastDisconnectReason());
    // Compares addresses, not contents: outside a session the current parameters are the peer's
    // own local ones again.
    EXPECT_EQ(&p->m_peer.m_localParams, &p->m_peer.GetCurrentParams());
  }
}

TEST(GamePeerJoin, AClientThatLeavesIsReportedToTheOthers) {
  CGameConsole host("Host"), a("A"), b("B");
  ASSERT_TRUE(StartSession(host, {&a, &b}));
  const u32 reason = CStringToID("GoingHome");
  a.m_peer.Disconnect(reason, false);
  EXPECT_EQ(Peer::DISCONNECTING, a.Status());
  // Both remaining consoles must learn A's own reason, and A must finish disconnecting, before the
  // tables are read.
  ASSERT_TRUE(RunGames({&host, &a, &b}, [&] {
    return host.HasPlayerEvent(Peer::EVENT_PLAYER_LEFT, 1, reason) &&
           b.HasPlayerEvent(Peer::EVENT_PLAYER_LEFT, 1, reason) && a.Status() == Peer::NOT_CONNECTED;
  }));
  EXPECT_EQ(nullptr, b.Entry(1));
  // The host and B remain, and the session goes on without A.
  EXPECT_EQ(2u, host.m_peer.GetNumCurrentPlayers());
  EXPECT_EQ(Peer::IN_GAME, b.Status());
}
}  // namespace

namespace {
TEST(GamePeerJoin, ALinkThatNeverAsksToJoinIsClosedAfterTwoSecondsAndAPlayerKeepsItsOwn) {
  SFrameClock frameClock;
  frameClock.m_system.TickAt(1000);
  CGameConsole host("Host"), a("A");
  ASSERT_TRUE(StartSession(host, {&a}));
  // A bare transport console: it can open a link to the host but never sends a join request.
  CTestConsole stranger;
  stranger.EnterNetMode();
  const u32 handle = stranger.m_transport.ConnectToPeer(host.Address(), true);
  ASSERT_NE(CNetTransport::INVALID_NET_HANDLE, handle);
  ASSERT_TRUE(RunConsolesUntil<CGameConsole>(
      {&host, &a}, [&] {
        stranger.Update();
        return stranger.HasEvent(SNetRecord::CONNECTED, handle);
      },
      3000, {}));
  // Moves the clock 500 ms beyond the time allowed for a first message. A's link goes through the
  // same jump, so its survival shows that the limit applies only to links that have not joined.
  frameClock.m_system.TickAt(1000 + Peer::FIRST_MESSAGE_TIME + 500);
  ASSERT_TRUE(RunConsolesUntil<CGameConsole>(
      {&host, &a}, [&] {
        stranger.Update();
        return stranger.HasEvent(SNetRecord::DISCONNECTED, handle);
      },
      3000, {}));
  EXPECT_EQ(Peer::IN_GAME, a.Status());
  EXPECT_NE(nullptr, host.Entry(1));
  // Only A is left, so the stranger's link never turned into a player.
  EXPECT_EQ(1u, host.m_peer.CountPeers(Peer::PEER_DIRECT | Peer::PEER_JOINED));
}
}  // namespace
