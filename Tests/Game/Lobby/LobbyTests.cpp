// The lobby's records, transfers, admission and sender checks, on a host with two clients
// linked over loopback.
#include <algorithm>
#include <cstring>

#include "Game/Code/NetObserverStatus.h"
#include "Game/Code/NetPregameLobbyMessages.h"
#include "Game/Lobby/LobbyFixture.h"

namespace lobby_test {
namespace {

typedef CNetPregameLobby L;

class CLobbyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_clock.m_system.m_iTimeOfFrame = 1000;
    SetUpNetGame();
    SetUpBlueprintTables();
    ASSERT_TRUE(StartSession(m_host, {&m_one, &m_two}, 8, {}, 60000));
    m_players[0] = &m_host;
    m_players[1] = &m_one;
    m_players[2] = &m_two;
  }
  // Session players of the host for peers 0 to 2, each with a profile naming its blueprint.
  void SeatPlayers() {
    // The session is narrowed to three seats, so the lobby finds just the players made here. The
    // former players, seat count and key player are kept for TearDown to put back.
    CPokerSession& session = m_host.m_session;
    m_iSavedMax = session.m_MaxSessionPlayers;
    session.m_MaxSessionPlayers = 3;
    for (int i = 0; i < 3; ++i) {
      m_saved[i] = session.m_PlayerList[i];
      m_seated[i] = std::make_unique<CPokerPlayer>(i);
      m_seated[i]->m_peerID = static_cast<u32>(i);
      m_seated[i]->m_usage = CPokerPlayer::USAGE_IN_USE;
      char name[16];
      std::snprintf(name, sizeof name, "NetPlayerBP%d", i);
      m_profiles[i].AddSysID(ID("customize_blueprint"), ID(name));
      m_seated[i]->m_pPlayerProfile = &m_profiles[i];
      // The session gets a bare pointer; the fixture's m_seated keeps the ownership.
      session.m_PlayerList[i] = m_seated[i].get();
      CTable::s_pGlobalTable->AddTable(ID(name))->AddSysID(ID("hair"), ID("short"));
    }
    m_pSavedKey = session.m_pKeyPlayer;
    session.m_pKeyPlayer = m_seated[0].get();
  }
  // m_seated is declared after m_host and so is destroyed before it, while the host's destructor
  // still leaves the lobby and closes the session. The session must have its own players back by
  // then or it would hold dangling pointers. A test that never called SeatPlayers has nothing
  // saved and skips this.
  void TearDown() override {
    if (m_seated[0] != nullptr) {
      for (int i = 0; i < 3; ++i) {
        m_host.m_session.m_PlayerList[i] = m_saved[i];
      }
      m_host.m_session.m_MaxSessionPlayers = m_iSavedMax;
      m_host.m_session.m_pKeyPlayer = m_pSavedKey;
    }
  }
  CTable* BlueprintOf(int peer) {
    char name[16];
    std::snprintf(name, sizeof name, "NetPlayerBP%d", peer);
    return CTable::s_pGlobalTable->GetTable(ID(name), false);
  }

  SFrameClock m_clock;
  CLobbyConsole m_host{"Host"};
  CLobbyConsole m_one{"One"};
  CLobbyConsole m_two{"Two"};
  CLobbyConsole* m_players[3] = {};
  std::unique_ptr<CPokerPlayer> m_seated[3];
  CPokerPlayer* m_saved[3] = {};
  CTable m_profiles[3];
  int m_iSavedMax = 0;
  CPokerPlayer* m_pSavedKey = nullptr;
};

TEST_F(CLobbyTest, ListsStaySortedAndTheObserverCountFollowsThem) {
  L& lobby = m_host.m_lobby;
  ASSERT_NE(lobby.AddNewPeerID(0, false), nullptr);
  // The ids are added out of order, so the sorted list below comes from the insertion and not from
  // the order of arrival.
  for (u32 id : {7u, 3u, 5u}) {
    ASSERT_NE(lobby.AddNewPeerID(id, true), nullptr);
  }
  EXPECT_EQ(m_host.Observers(), (std::vector<u32>{3, 5, 7}));
  EXPECT_EQ(CLevelManager::Get()->GetNumberOfObservers(), 3);
  lobby.RemovePeerID(3);
  EXPECT_EQ(m_host.Observers(), (std::vector<u32>{5, 7}));
  EXPECT_EQ(CLevelManager::Get()->GetNumberOfObservers(), 2);
  // Three records are in use here, the player 0 and the observers 5 and 7, so kMaxPeers - 3 more
  // fill the lobby exactly. Players and observers share the one limit.
  for (u32 id = 9, free = L::kMaxPeers - 3; free > 0; --free, ++id) {
    ASSERT_NE(lobby.AddNewPeerID(id, false), nullptr);
  }
  EXPECT_EQ(lobby.AddNewPeerID(99, false), nullptr) << "a 37th peer";
  EXPECT_EQ(lobby.FindPeer(99), nullptr);
  EXPECT_NE(lobby.FindPeer(7), nullptr) << "no record overwritten";
  EXPECT_EQ(lobby.m_numPlayers + lobby.m_numObservers, static_cast<u32>(L::kMaxPeers));
  lobby.ClearPeers();
  EXPECT_EQ(CLevelManager::Get()->GetNumberOfObservers(), 0);
}

TEST(LobbyRanks, TitlesByTens) {
  // 9 and 10 lie on either side of a step between titles, 39 is the last of its ten, and 0 has a
  // title of its own, apart from the rest of the first ten.
  const struct {
    u32 rank;
    const char* text;
  } cases[] = {{25, "25 - Semi-Pro"}, {0, "0 - Unranked"}, {73, "73 - Champion"},
               {9, "9 - Rookie"},     {10, "10 - Amateur"}, {39, "39 - Professional"}};
  for (const auto& c : cases) {
    char text[32];
    L::FormatRank(c.rank, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

TEST_F(CLobbyTest, AQueueIsSentFromTheFrontWithTheLastMovedIntoItsPlace) {
  L& lobby = m_host.m_lobby;
  L::PeerInfo* peer = lobby.AddNewPeerID(1, false);
  CTable table;
  for (u32 owner : {10u, 11u, 12u, 13u}) {  // A, B, C, D
    L::BPTransfer transfer{};
    transfer.type = L::TRANSFER_PLAYER_BP;
    transfer.playerTrans = {owner, &table};
    ASSERT_TRUE(lobby.AddTransferToQueue(*peer, transfer));
  }
  std::vector<u32> order;
  // The entry at the front goes out and the last one takes its place: 10, 11, 12, 13 becomes 13,
  // 11, 12, then 12, 11, then 11. The order of sending is therefore not the order of queueing.
  while (peer->iPendingTransfers > 0) {
    order.push_back(peer->transferQueue[0].playerTrans.iID);
    ASSERT_TRUE(lobby.SendNextTransfer(*peer));
    EXPECT_EQ(lobby.m_iCurBPSendPeer, 1u);
  }
  EXPECT_EQ(order, (std::vector<u32>{10, 13, 12, 11}));
  EXPECT_FALSE(lobby.SendNextTransfer(*peer)) << "nothing pending";
  // The worst case fits: the dealer, the room and a blueprint of every other peer.
  L::BPTransfer transfer{};
  transfer.type = L::TRANSFER_DEALER_BP;
  transfer.dealerBP = &table;
  // The loop above emptied the queue, so exactly kMaxTransfers entries fit. One more is refused
  // and leaves the count as it was.
  for (int i = 0; i < L::kMaxTransfers; ++i) {
    ASSERT_TRUE(lobby.AddTransferToQueue(*peer, transfer));
  }
  EXPECT_GE(L::kMaxTransfers, L::kMaxPeers + 2);
  EXPECT_FALSE(lobby.AddTransferToQueue(*peer, transfer));
  EXPECT_EQ(peer->iPendingTransfers, static_cast<u32>(L::kMaxTransfers));
}

TEST_F(CLobbyTest, TransfersGoOneAtATimeToEachClientInTurnAndAnUnansweredOneWaitsForItsPeer) {
  L& lobby = m_host.m_lobby;
  // The flag is set by hand instead of through Enter, so the lists and queues hold just what the
  // test puts in them.
  lobby.m_bInLobby = true;
  CTable table;
  lobby.AddNewPeerID(0, false);
  for (u32 id : {1u, 2u, 3u}) {
    L::PeerInfo* peer = lobby.AddNewPeerID(id, false);
    for (u32 owner : {20u, 21u}) {
      L::BPTransfer transfer{};
      transfer.type = L::TRANSFER_PLAYER_BP;
      // Peer 1 is queued the looks of 21 and 22, peer 2 those of 22 and 23, and peer 3 those of 23
      // and 24. No owner is a peer in the lobby.
      transfer.playerTrans = {owner + id, &table};
      lobby.AddTransferToQueue(*peer, transfer);
    }
  }
  std::vector<u32> visits;
  // Three peers with two transfers each make six rounds. In a round the first Update sends, the
  // second must not move on, and the acknowledgement from the peer being served frees the lobby
  // for the next.
  for (int i = 0; i < 6; ++i) {
    lobby.Update();
    visits.push_back(lobby.m_iCurBPSendPeer);
    lobby.Update();
    EXPECT_EQ(lobby.m_iCurBPSendPeer, visits.back()) << "nothing more before the acknowledgement";
    lobby.HandleMessage(visits.back(), &*std::make_unique<CNetMsg_BlueprintAck>());
  }
  EXPECT_EQ(visits, (std::vector<u32>{1, 2, 3, 1, 2, 3}));

  // Peer 1 owes an acknowledgement and never sends it; an acknowledgement from another peer
  // does not release the wait, his leaving does.
  L::BPTransfer transfer{};
  transfer.type = L::TRANSFER_PLAYER_BP;
  transfer.playerTrans = {2, &table};
  lobby.AddTransferToQueue(*lobby.FindPeer(1), transfer);
  lobby.AddTransferToQueue(*lobby.FindPeer(3), transfer);
  transfer.playerTrans = {3, &table};
  lobby.AddTransferToQueue(*lobby.FindPeer(1), transfer);
  // The index is that of the peer served last. Set to the host's place at the head of the list, it
  // makes peer 1 the next in turn.
  lobby.m_iLastTransferPeerIndex = 0;
  lobby.Update();
  ASSERT_EQ(lobby.m_iCurBPSendPeer, 1u);
  // Peer 3 has a transfer waiting but is not the one being served, so his acknowledgement must not
  // count for peer 1's.
  lobby.HandleMessage(3, &*std::make_unique<CNetMsg_BlueprintAck>());
  lobby.Update();
  EXPECT_EQ(lobby.m_iCurBPSendPeer, 1u);
  EXPECT_EQ(lobby.FindPeer(3)->iPendingTransfers, 1u);
  // The look queued for peer 3 belongs to peer 2. When its owner leaves, it is taken out of the
  // queue, which empties it.
  lobby.OnPlayerEvent(CNetGamePeer::CPlayerEvent(CNetGamePeer::EVENT_PLAYER_LEFT, 2, 0, nullptr));
  EXPECT_EQ(lobby.FindPeer(3)->iPendingTransfers, 0u) << "peer 2's blueprint is not sent any more";
  // Peer 1 goes while the lobby waits for him and with a transfer still queued. Both the wait and
  // his record have to go, or the other clients would never be served again.
  lobby.OnPlayerEvent(CNetGamePeer::CPlayerEvent(CNetGamePeer::EVENT_PLAYER_LEFT, 1, 0, nullptr));
  EXPECT_EQ(lobby.m_iCurBPSendPeer, CNetPregameLobby::kNoPeer);
  EXPECT_EQ(lobby.FindPeer(1), nullptr);
  // Nothing pending and no blueprint owed: the data phase ends and each client is told.
  lobby.Update();
  EXPECT_FALSE(lobby.m_bWaitingForData);
  EXPECT_TRUE(lobby.FindPeer(3)->bInGame);
  lobby.m_bInLobby = false;
}

TEST_F(CLobbyTest, AnObserverIsQueuedTheDealerTheRoomAndEveryLookThatArrived) {
  SeatPlayers();
  L& host = m_host.m_lobby;
  host.m_bInLobby = true;
  for (u32 id : {0u, 1u, 2u}) {
    host.AddNewPeerID(id, false);
  }
  CLevelManager* levels = CLevelManager::Get();
  const u32 level = levels->m_iCurrentLevel;
  // The room's transfer is expected with this level set. The level manager is shared by the whole
  // process, so the old level is put back as soon as the message has been handled.
  levels->m_iCurrentLevel = ID("level_ppr");
  CNetMsg_PregamePlayerDetails details;
  // The id in the details has to be the sender's own, 3 in both places; details that name another
  // peer are dropped.
  details.m_iPeerID = 3;
  details.m_bObserver = true;
  host.HandleMessage(3, &details);
  levels->m_iCurrentLevel = level;
  const L::PeerInfo* observer = host.FindPeer(3);
  ASSERT_NE(observer, nullptr);
  // An observer has no look of his own to send, so the host does not wait for one from him.
  EXPECT_FALSE(observer->bExpectingBP);
  std::vector<int> types;
  std::vector<u32> owners;
  for (u32 i = 0; i < observer->iPendingTransfers; ++i) {
    types.push_back(observer->transferQueue[i].type);
    // The owner is read for player transfers alone, as the dealer's and the room's entries do not
    // fill playerTrans.
    if (observer->transferQueue[i].type == L::TRANSFER_PLAYER_BP) {
      owners.push_back(observer->transferQueue[i].playerTrans.iID);
    }
  }
  EXPECT_EQ(types, (std::vector<int>{L::TRANSFER_DEALER_BP, L::TRANSFER_PPR_BP, L::TRANSFER_PLAYER_BP,
                                     L::TRANSFER_PLAYER_BP, L::TRANSFER_PLAYER_BP}));
  // The owners are the three players seated by SeatPlayers, whose profiles lead to their blueprint
  // tables. No blueprint is marked as still expected from them, so all three looks can be queued
  // at once.
  EXPECT_EQ(owners, (std::vector<u32>{0, 1, 2}));
  EXPECT_EQ(m_host.Observers(), (std::vector<u32>{3}));
  EXPECT_EQ(levels->GetNumberOfObservers(), 1) << "counted from the list";
  host.m_bInLobby = false;
}

TEST_F(CLobbyTest, ANewcomerDuringTheCountdownIsToldTheTimeElapsed) {
  L& host = m_host.m_lobby;
  host.m_bInLobby = true;
  host.SetAutoStart(true);
  host.AddNewPeerID(0, false);
  host.AddNewPeerID(2, false);
  // The start is put 20 seconds back, after the peers have been added. SetUp begins the frame time
  // at 1000, so the start may lie before zero; what counts is the difference, now minus start,
  // which is 20000.
  host.m_iAutoStartTime = m_clock.m_system.m_iTimeOfFrame - 20000;
  CNetMsg_PregamePlayerDetails details;
  details.m_iPeerID = 1;
  host.HandleMessage(1, &details);
  std::vector<u32> ids;
  // The condition also stores what it saw, so ids holds the messages received up to the moment the
  // timer turned up. The checks on order and number below rest on that list.
  ASSERT_TRUE(RunLobbies({&m_host, &m_one, &m_two}, [&] {
    ids = m_one.LobbyFrom(0);
    return std::find(ids.begin(), ids.end(), NETMSG_PREGAME_BEGIN_AUTOSTART_TIMER) != ids.end();
  }));
  EXPECT_EQ(ids.front(), static_cast<u32>(NETMSG_PREGAME_GAME_INFO)) << "the set-up first";
  EXPECT_EQ(Count(ids, NETMSG_PREGAME_PLAYER_DETAILS), 3) << "the host, peer 2 and himself";
  EXPECT_EQ(Count(m_two.LobbyFrom(0), NETMSG_PREGAME_PLAYER_DETAILS), 1) << "peer 2 is told of the newcomer";
  // The elapsed time the newcomer is told, read from the packet.
  const CNetGamePeer::CPeerInfo* hostEntry = m_one.m_peer.GetPeerInfoByID(0);
  ASSERT_NE(hostEntry, nullptr);
  u32 elapsed = 0;
  // Packets from the other peers are in the same record, so they are sorted out by the host's
  // handle. The timer message is eight bytes long: the id in the first word and the elapsed time
  // in the second.
  for (const SNetRecord* r : m_one.m_net.Received()) {
    if (r->m_iHandle == hostEntry->iNetHandle && r->m_data.size() == 8 &&
        CGameConsole::Word(r->m_data, 0) == NETMSG_PREGAME_BEGIN_AUTOSTART_TIMER) {
      elapsed = CGameConsole::Word(r->m_data, 4);
    }
  }
  // The time is exact because the host answered the details inside HandleMessage, before the
  // consoles were run on.
  EXPECT_EQ(elapsed, 20000u);
  host.m_bInLobby = false;
}

TEST_F(CLobbyTest, AdmissionByTheConnectionPayload) {
  L& lobby = m_host.m_lobby;
  CLevelManager* levels = CLevelManager::Get();
  CNetMsg_ObserverStatus play;
  CNetMsg_ObserverStatus watch;
  watch.m_bWantsToObserve = true;
  CNetMsg_AutoStartTimer other;
  u32 reason = 0;
  // Neither a message of another type nor a missing one can say whether the newcomer wants to play
  // or watch, so both are refused with the same reason.
  EXPECT_FALSE(lobby.ValidateNewPeer(&other, reason));
  EXPECT_EQ(reason, ID("InvalidPayload"));
  EXPECT_FALSE(lobby.ValidateNewPeer(nullptr, reason));
  EXPECT_EQ(reason, ID("InvalidPayload"));
  // Three consoles of three seats: full for players, open for observers up to the most.
  levels->SetNumberOfPlayers(3);
  ASSERT_EQ(levels->GetNumberOfPlayers(), 3);
  EXPECT_FALSE(lobby.ValidateNewPeer(&play, reason));
  EXPECT_EQ(reason, ID("PlayersFull"));
  // An accepted observer is counted at once, before he has a record in the lobby. The count goes
  // from 0 to 1 to 2, the most SetUpNetGame allows, and the third is refused without raising it.
  EXPECT_TRUE(lobby.ValidateNewPeer(&watch, reason));
  EXPECT_EQ(levels->GetNumberOfObservers(), 1);
  EXPECT_TRUE(lobby.ValidateNewPeer(&watch, reason));
  EXPECT_FALSE(lobby.ValidateNewPeer(&watch, reason));
  EXPECT_EQ(reason, ID("ObserversFull"));
  EXPECT_EQ(levels->GetNumberOfObservers(), 2);
  // The two observers are consoles too: a seat is free once they are counted out.
  levels->SetNumberOfPlayers(4);
  EXPECT_TRUE(lobby.ValidateNewPeer(&play, reason));
  // The observer count is cleared so that the refusals below come from the state of the session
  // and not from a full house.
  levels->m_iNumObservers = 0;
  levels->SetNetGameType(NETGAMETYPE_SIT_N_GO);
  m_host.m_session.m_sessionStatus = STATUS_PENDING_READY;
  EXPECT_FALSE(lobby.ValidateNewPeer(&play, reason));
  EXPECT_EQ(reason, ID("GameAlreadyStarted"));
  // Once a sit-n-go is under way, watching is refused as well as playing.
  EXPECT_FALSE(lobby.ValidateNewPeer(&watch, reason));
  EXPECT_EQ(reason, ID("GameAlreadyStarted"));
  m_host.m_session.m_sessionStatus = STATUS_FINISHED;
  EXPECT_FALSE(lobby.ValidateNewPeer(&play, reason));
  EXPECT_EQ(reason, ID("GameOver"));
  // The status was set by hand, so it is put back before the console's destructor closes the
  // session.
  m_host.m_session.m_sessionStatus = STATUS_NO_SESSION;
  levels->SetNetGameType(NETGAMETYPE_OPEN_TABLE);
}

TEST_F(CLobbyTest, MessagesFromPeersThatMayNotSendThemAreDropped) {
  SeatPlayers();
  L& host = m_host.m_lobby;
  host.m_bInLobby = true;
  host.AddNewPeerID(0, false);
  for (u32 id : {1u, 2u}) {
    host.AddNewPeerID(id, false)->bExpectingBP = true;
  }
  // Peer 2 is given a rank beforehand, so a forged one would show as a change from 40.
  host.FindPeer(2)->bRankKnown = true;
  host.FindPeer(2)->iRank = 40;
  auto blueprintFrom = [](u32 peer, const char* hair) {
    CTable look;
    look.AddSysID(ID("hair"), ID(hair));
    CNetMsg_PlayerBlueprint out;
    out.m_iPeerID = peer;
    out.m_pBPOut = &look;
    // The message points into these bytes after the lambda has returned, which is why they are
    // static. The next call writes over them, so a message must be handled before another is made.
    alignas(4) static u8 bytes[256];
    CNetBuffer buffer(bytes, sizeof bytes);
    EXPECT_TRUE(out.WriteToBuffer(buffer));
    CNetBuffer in(static_cast<const u8*>(bytes), buffer.GetFilledSize());
    in.AddFilledSize(buffer.GetFilledSize());
    auto message = std::make_unique<CNetMsg_PlayerBlueprint>();
    EXPECT_TRUE(message->CreateFromBuffer(in));
    return message;
  };
  // The state that every refused message has to leave behind: peer 2's look, his owed blueprint
  // and his rank, the number of players, and empty queues. As nothing changes, the same check
  // serves after each attempt.
  auto unchanged = [&](const char* what) {
    EXPECT_EQ(BlueprintOf(2)->GetSysID(ID("hair"), false), ID("short")) << what;
    EXPECT_TRUE(host.FindPeer(2)->bExpectingBP) << what;
    EXPECT_EQ(host.FindPeer(2)->iRank, 40u) << what;
    EXPECT_EQ(host.m_numPlayers, 3u) << what;
    EXPECT_EQ(host.FindPeer(1)->iPendingTransfers + host.FindPeer(2)->iPendingTransfers, 0u) << what;
  };
  // Peer 1 sends peer 2's look, a rank for peer 2, the set-up and peer 5's details.
  host.HandleMessage(1, blueprintFrom(2, "long").get());
  unchanged("48 for another peer");
  CNetMsg_RankNotify rank;
  rank.m_iPeer = 2;
  rank.m_iRank = 99;
  host.HandleMessage(1, &rank);
  unchanged("53 forging a rank");
  host.HandleMessage(1, &*std::make_unique<CNetMsg_GameInformation>());
  unchanged("51 from a client");
  CNetMsg_PregamePlayerDetails details;
  details.m_iPeerID = 5;
  host.HandleMessage(1, &details);
  unchanged("45 with a wrong peer id");
  EXPECT_EQ(host.FindPeer(5), nullptr);
  // Peer 2's own look, with a value the options do not have.
  host.HandleMessage(2, blueprintFrom(2, "purple").get());
  // The refused look leaves peer 2 still owing a blueprint, which is what lets his next one be
  // accepted.
  unchanged("a value the options do not know");
  // The same look with a known value is taken, and then the exchange is queued.
  host.HandleMessage(2, blueprintFrom(2, "long").get());
  EXPECT_EQ(BlueprintOf(2)->GetSysID(ID("hair"), false), ID("long"));
  EXPECT_FALSE(host.FindPeer(2)->bExpectingBP);
  // Peer 2 gets the host's look but not peer 1's, which has not arrived. Peer 1 is queued nothing,
  // not even peer 2's new look, until he has sent his own.
  EXPECT_EQ(host.FindPeer(2)->iPendingTransfers, 1u) << "the host's look for peer 2";
  EXPECT_EQ(host.FindPeer(1)->iPendingTransfers, 0u) << "peer 1 still owes his own";
  // A client takes lobby messages from the host alone.
  L& client = m_one.m_lobby;
  client.m_bInLobby = true;
  CNetMsg_AutoStartTimer timer;
  timer.m_iTimeElapsed = 20000;
  // The same timer comes first from a fellow client, which must not start the countdown, and then
  // from the host. An open table counts down from 60000 ms, so 20000 elapsed leaves 40000.
  client.HandleMessage(2, &timer);
  EXPECT_EQ(client.m_iAutoStartTime, 0u);
  client.HandleMessage(0, &timer);
  EXPECT_EQ(client.GetAutoStartTimeRemaining(), 40000u);
  host.m_bInLobby = client.m_bInLobby = false;
  // The global table outlives the fixture, so the blueprints that SeatPlayers added, one of them
  // now changed, are taken out again.
  for (int i = 0; i < 3; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "NetPlayerBP%d", i);
    CTable::s_pGlobalTable->Delete(ID(name));
  }
}

}  // namespace
}  // namespace lobby_test
