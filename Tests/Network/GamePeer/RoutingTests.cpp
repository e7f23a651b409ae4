/*
 * Checks which messages four linked consoles forward, handle or drop. The fixture joins A, B and C
 * to the host one after the other, so the host is id 0 and they are 1, 2 and 3. Tests send through
 * the game peer or, to get a hand-made message onto a link, with SendRaw or the transport harness.
 * A dropped message leaves nothing to wait for, so the tests of bad messages send a valid one
 * after them and check the state once it has arrived.
 */
#include <gtest/gtest.h>

#include "NetMessages/CNetSysMessages.h"
#include "Network/GamePeerHarness.h"

namespace {
typedef CNetGamePeer Peer;

// The chat status messages one console's handlers are offered, with their senders.
class CChatRecorder : public CEventObserver<CNetMsgRegistry::CMsgEvent> {
 public:
  explicit CChatRecorder(CGameConsole& console) : m_pPeer(&console.m_peer) {
    CNetMsgRegistry::Get().AddMessageHandler(this);
  }
  void HandleEvent(const CNetMsgRegistry::CMsgEvent& event) override {
    // The registry is shared by all consoles in the process, so this handler is also offered what
    // the others receive; the peer now receiving tells them apart.
    if (&Peer::Receiving() == m_pPeer && event.pMessage->m_iMsgID == NETMSG_CHAT_STATUS) {
      m_senders.push_back(event.iSendingPeer);
      // Pushed together with the sender, so both vectors have one element per message at the same
      // index.
      m_relayed.push_back(m_pPeer->IsCurrentMessageRelayed());
    }
  }
  Peer* m_pPeer;
  std::vector<u32> m_senders;
  std::vector<bool> m_relayed;
};

// Drops every datagram that comes from one port.
class CPortBlock : public CNetRawFilter {
 public:
  explicit CPortBlock(u16 port) : m_iPort(port) {}
  bool AcceptDatagram(CNetTransport&, const u8*, u32, u32, u16 iFromPort) override { return iFromPort != m_iPort; }
  u16 m_iPort;
};

class GamePeerRouting : public ::testing::Test {
 protected:
  // The join order fixes the ids that the tests write as numbers: A is 1, B is 2 and C is 3.
  void SetUp() override { ASSERT_TRUE(StartSession(host, {&a, &b, &c})); }
  bool Run(const std::function<bool()>& condition) { return RunGames({&host, &a, &b, &c}, condition); }
  CGameConsole host{"Host"}, a{"A"}, b{"B"}, c{"C"};
};

TEST_F(GamePeerRouting, ARelayWhoseSourceIsNotItsSenderIsNotForwarded) {
  CChatRecorder atC(c);
  CNetMsg_ChatStatus chat;
  CNetMsg_RelayMessage forged;
  forged.iSourceID = 2;  // B, but A sends it
  forged.iDestID = 3;
  forged.SetRelayedMessage(&chat);
  // The host knows this link as id 1, while the relay names 2 as its source. If it were forwarded,
  // C would take the message for one from B.
  ASSERT_TRUE(a.SendRaw(a.Entry(0)->iNetHandle, forged));
  CNetMsg_RelayMessage honest;
  honest.iSourceID = 1;
  honest.iDestID = 3;
  honest.SetRelayedMessage(&chat);
  ASSERT_TRUE(a.SendRaw(a.Entry(0)->iNetHandle, honest));
  ASSERT_TRUE(Run([&] { return !atC.m_senders.empty(); }));
  // Both went to the host in order, so the forged one would have come first.
  EXPECT_EQ(std::vector<u32>{1}, atC.m_senders);
  EXPECT_EQ(std::vector<bool>{true}, atC.m_relayed);
  EXPECT_EQ(Peer::IN_GAME, c.Status());
  // All three clients are still joined, so the refused relay did not cost A its place in the game.
  EXPECT_EQ(3u, host.m_peer.CountPeers(Peer::PEER_JOINED));
}

TEST_F(GamePeerRouting, AMessageToAClientWithoutALinkGoesThroughTheHost) {
  CChatRecorder atC(c);
  // A loses its link to C and cannot make a new one.
  CPortBlock block(c.Address().m_Port);
  a.m_net.m_transport.SetRawFilter(&block);
  a.m_net.m_transport.DestroyPeer(a.Entry(3)->iNetHandle);
  ASSERT_FALSE(a.Entry(3)->HasFlags(Peer::PEER_DIRECT));
  // Marks where the host's record ends now, so that the search below looks just at packets that
  // came after the link was cut.
  const size_t packetsAtHost = host.m_net.Received().size();
  CNetMsg_ChatStatus chat;
  a.m_peer.SendMessageTo(3, &chat, false);
  ASSERT_TRUE(Run([&] { return !atC.m_senders.empty(); }));
  EXPECT_EQ(std::vector<u32>{1}, atC.m_senders);
  EXPECT_EQ(std::vector<bool>{true}, atC.m_relayed);
  bool relayAtHost = false;
  const std::vector<const SNetRecord*> atHost = host.m_net.Received();
  for (size_t i = packetsAtHost; i < atHost.size(); ++i) {
    // The first word of a game-channel packet is its message id; a relay among the new packets
    // shows that the message took the way through the host.
    relayAtHost = relayAtHost || CGameConsole::Word(atHost[i]->m_data, 0) == NETMSG_RELAY_MESSAGE;
  }
  EXPECT_TRUE(relayAtHost);
  // The filter is a local while the console belongs to the fixture and outlives it, so the
  // transport must let go of the pointer before the test returns.
  a.m_net.m_transport.SetRawFilter(nullptr);
}

TEST_F(GamePeerRouting, ShortUnknownAndCutMessagesAreDroppedAndTheNextIsHandled) {
  const u32 toA = host.Entry(1)->iNetHandle;
  // Three bytes cannot hold the four-byte message id.
  ASSERT_TRUE(host.m_net.Send(toA, Peer::GAME_CHANNEL, {0, 0, 0}, true));
  // The id is whole here, 21, but stands for no known message.
  ASSERT_TRUE(host.m_net.Send(toA, Peer::GAME_CHANNEL, {0, 0, 0, 21, 1, 2, 3, 4}, true));
  // Message 9 ends after two bytes of its content, so reading it runs out of data.
  ASSERT_TRUE(host.m_net.Send(toA, Peer::GAME_CHANNEL, {0, 0, 0, 9, 'N', 'e'}, true));
  CNetMsg_GameStatus status;
  std::strcpy(status.m_gameName, "Next");
  status.m_iMaxPlayers = 6;
  ASSERT_TRUE(host.SendRaw(toA, status));
  // StartSession set the limit to 8, so a 6 can come from nothing but this last status.
  ASSERT_TRUE(Run([&] { return a.m_peer.GetCurrentParams().m_iMaxPlayers == 6; }));
  EXPECT_STREQ("Next", a.m_peer.GetCurrentParams().m_gameName);
  EXPECT_EQ(Peer::IN_GAME, a.Status());
}

TEST_F(GamePeerRouting, MessagesFromTheWrongSenderChangeNothing) {
  CChatRecorder atB(b);
  // A game status and player news from a client, and a join response outside a join.
  CNetMsg_GameStatus status;
  std::strcpy(status.m_gameName, "Forged");
  ASSERT_TRUE(a.SendRaw(a.Entry(2)->iNetHandle, status));
  CNetMsg_PlayerLeft left;
  left.m_iPeerID = 3;
  ASSERT_TRUE(a.SendRaw(a.Entry(2)->iNetHandle, left));
  CNetMsg_PlayerJoined joined;
  joined.m_iPeerID = 7;
  ASSERT_TRUE(a.SendRaw(a.Entry(2)->iNetHandle, joined));
  CNetMsg_JoinResponse response;
  response.m_bRequestGranted = true;
  response.m_iPeerID = 5;
  // B is already in the game as id 2; had it taken this response, its own id would now be 5.
  ASSERT_TRUE(host.SendRaw(host.Entry(2)->iNetHandle, response));
  CNetMsg_PeerStatus status3;  // about C, sent by A
  status3.m_iSequence = 99;
  status3.m_iPeerID = 3;
  std::strcpy(status3.m_nickName, "Renamed");
  ASSERT_TRUE(a.SendRaw(a.Entry(2)->iNetHandle, status3));
  // Markers after the forgeries on both paths: once both arrived, so did the rest.
  CNetMsg_ChatStatus marker;
  // Order holds within one link, so A's link and the host's link each need a marker of their own.
  a.m_peer.SendMessageTo(2, &marker, true);
  host.m_peer.SendMessageTo(2, &marker, true);
  ASSERT_TRUE(Run([&] { return atB.m_senders.size() == 2; }));
  EXPECT_STRNE("Forged", b.m_peer.GetCurrentParams().m_gameName);
  EXPECT_NE(nullptr, b.Entry(3));
  EXPECT_EQ(nullptr, b.Entry(7));
  EXPECT_EQ(2u, b.m_peer.GetLocalPeerID());
  EXPECT_STREQ("C", b.Entry(3)->nickName);
  EXPECT_EQ(Peer::IN_GAME, b.Status());
}
}  // namespace
