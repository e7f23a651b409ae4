/*
 * Runs real transports against each other on loopback and checks the events they raise and the
 * state of their slots. The fixture gives two consoles in net mode; CRawHost plays a program that
 * speaks ENet but not the transport's own handshake, and CHalfOpenConnects leaves connects
 * unanswered from several loopback addresses. Nothing runs in the background: consoles advance
 * inside RunUntil or by Update, and raw hosts when Service is called. SFrameClock replaces the
 * process-wide clock, so time limits can be tested to the exact tick without waiting. Static
 * limits and global options changed by a test affect the consoles of the whole process and have to
 * be put back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "Console/Host/Options.h"
#include "NetTestHarness.h"
#include "NetTransport/CNetAbstractionLayer.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetLink/CNetLinkFlow.h"
#include "System/OS/System.h"

namespace {
const u32 kInvalid = CNetTransport::INVALID_NET_HANDLE;

// Byte i is seed + 7 * i, cut to eight bits: Bytes(4, 1) is 1, 8, 15, 22. Two different seeds
// differ at every position, so one message cannot pass for another.
std::vector<u8> Bytes(u32 size, u8 seed) {
  std::vector<u8> data(size);
  for (u32 i = 0; i < size; ++i) {
    data[i] = static_cast<u8>(seed + i * 7);
  }
  return data;
}

// Two consoles in net mode, both accepting connections.
class TransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    a.EnterNetMode();
    b.EnterNetMode();
    ASSERT_TRUE(a.m_transport.IsInNetMode());
    ASSERT_TRUE(b.m_transport.IsInNetMode());
    // Entering net mode raises state events; without clearing them, tests that expect empty
    // records would fail.
    a.m_records.clear();
    b.m_records.clear();
  }
  CTestConsole a;
  CTestConsole b;
};

// An ENet host of the test itself, not a transport: a foreign program on loopback.
class CRawHost {
 public:
  explicit CRawHost(u32 iAddr = 0x7F000001) {
    ENetAddress address;
    address.host = ENET_HOST_TO_NET_32(iAddr);
    // Port 0 lets the system choose a free port, so several raw hosts can exist side by side. A
    // test that needs the port reads it back from the socket.
    address.port = 0;
    m_pHost = enet_host_create(&address, 2, 0, 0, 0);
  }
  // ENet resets the peers here without telling the other side, so a remote console sees the host
  // fall silent, not disconnect.
  ~CRawHost() { enet_host_destroy(m_pHost); }
  ENetPeer* Connect(const CNetConnectionInfo& to, u32 channels, u32 data) {
    const ENetAddress address = {ENET_HOST_TO_NET_32(to.m_Addr), to.m_Port};
    return enet_host_connect(m_pHost, &address, channels, data);
  }
  // Services the host once; counts what it saw.
  void Service() {
    ENetEvent event;
    // The zero timeout keeps this from blocking, and the loop empties the event queue before the
    // consoles run again. A received packet belongs to the receiver and has to be destroyed here.
    while (enet_host_service(m_pHost, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) {
        ++m_iConnects;
        m_pPeer = event.peer;
      } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        ++m_iDisconnects;
      } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        enet_packet_destroy(event.packet);
      }
    }
  }
  ENetHost* m_pHost;
  // Null until a connection is complete on this side, so tests use it to tell whether there is a
  // peer to send through.
  ENetPeer* m_pPeer = nullptr;
  int m_iConnects = 0;
  int m_iDisconnects = 0;
};

// Runs the consoles and the raw host for a while.
void RunWith(
    CRawHost& raw, const std::vector<CTestConsole*>& consoles, u32 ms,
    const std::function<bool()>& until = [] { return false; }) {
  // RunUntil advances consoles only, so the raw host is serviced from inside the condition, once
  // each time it is checked. The default condition is false, which makes the run last the full
  // time.
  RunUntil(
      consoles,
      [&] {
        raw.Service();
        return until();
      },
      ms);
}

TEST_F(TransportTest, TwoTransportsConnectAndExchangeOnEveryChannel) {
  const u32 handleAtA = a.m_transport.ConnectToPeer(b.Address(), false);
  ASSERT_NE(kInvalid, handleAtA);
  EXPECT_EQ(NET_PEER_STATE_CONNECTING, a.m_transport.GetPeer(handleAtA)->m_eState);
  ASSERT_TRUE(RunUntil({&a, &b}, [&] {
    return a.HasEvent(SNetRecord::CONNECTED, handleAtA) && !b.Handles(SNetRecord::CONNECTED).empty();
  }));
  // b did not ask for this connection, so it learns its handle from the event. The two sides
  // number their slots separately, and the handles need not be equal.
  const u32 handleAtB = b.Handles(SNetRecord::CONNECTED)[0];
  EXPECT_EQ(NET_PEER_STATE_CONNECTED, a.m_transport.GetPeer(handleAtA)->m_eState);
  EXPECT_EQ(NET_PEER_STATE_CONNECTED, b.m_transport.GetPeer(handleAtB)->m_eState);

  CNetConnectionInfo info;
  ASSERT_TRUE(b.m_transport.GetConnectionInfoByNetHandle(handleAtB, info));
  // b sees a at the port a itself accepts connections on, because a connects out from its one host
  // socket.
  EXPECT_EQ(a.Address(), info);
  ASSERT_TRUE(a.m_transport.GetConnectionInfoByNetHandle(handleAtA, info));
  EXPECT_EQ(b.Address(), info);

  u8 seed = 1;
  for (u8 channel = 0; channel < 3; ++channel) {
    for (bool reliable : {true, false}) {
      SCOPED_TRACE(testing::Message() << "channel " << int(channel) << (reliable ? " reliable" : " unreliable"));
      // The seed moves on with each payload. Three channels, two modes and two directions use the
      // seeds 1 to 12, so a message left over from an earlier round would not compare equal.
      const std::vector<u8> toB = Bytes(reliable ? 1000 : 200, seed++);
      const std::vector<u8> toA = Bytes(32, seed++);
      ASSERT_TRUE(a.Send(handleAtA, channel, toB, reliable));
      ASSERT_TRUE(b.Send(handleAtB, channel, toA, reliable));
      // Counted before the consoles run again, so the wait ends when each side has at least one
      // message more than in the round before.
      const size_t atA = a.Received().size();
      const size_t atB = b.Received().size();
      ASSERT_TRUE(RunUntil({&a, &b}, [&] { return a.Received().size() > atA && b.Received().size() > atB; }));
      const SNetRecord& gotB = *b.Received().back();
      EXPECT_EQ(handleAtB, gotB.m_iHandle);
      EXPECT_EQ(channel, gotB.m_iChannel);
      EXPECT_EQ(toB, gotB.m_data);
      const SNetRecord& gotA = *a.Received().back();
      EXPECT_EQ(handleAtA, gotA.m_iHandle);
      EXPECT_EQ(toA, gotA.m_data);
    }
  }
}

TEST_F(TransportTest, FiltersDecideWhichPacketsAreDelivered) {
  const u32 handle = ConnectConsoles(a, b);
  ASSERT_NE(kInvalid, handle);
  // The filters sit on the receiving side: a's sends still succeed, and b drops the packets on
  // arrival. Channels 0 and 2 are shut and unreliable data is discarded, which leaves the reliable
  // message on channel 1, Bytes(8, 4), as the one delivered.
  b.m_transport.m_bChannelEnable[0] = 0;
  b.m_transport.m_bChannelEnable[2] = 0;
  ASSERT_TRUE(a.Send(handle, 0, Bytes(8, 1), true));
  ASSERT_TRUE(a.Send(handle, 2, Bytes(8, 2), true));
  b.m_transport.m_bDiscardUnreliable = 1;
  ASSERT_TRUE(a.Send(handle, 1, Bytes(8, 3), false));
  ASSERT_TRUE(a.Send(handle, 1, Bytes(8, 4), true));
  ASSERT_TRUE(RunUntil({&a, &b}, [&] { return !b.Received().empty(); }));
  // Runs on for 100 ms after the first delivery, so that a message that should have been filtered
  // has time to show up.
  RunUntil(
      {&a, &b}, [] { return false; }, 100);
  ASSERT_EQ(1u, b.Received().size());
  EXPECT_EQ(Bytes(8, 4), b.Received()[0]->m_data);
  EXPECT_EQ(1u, b.Received()[0]->m_iChannel);
}

TEST_F(TransportTest, NothingIsServicedWhileTheLinkIsNotUp) {
  // Only the link's state tag changes; the ENet host stays open. The transport derives its net
  // state from the tag, so this holds its servicing back without leaving net mode.
  a.m_link.m_cTags.AddSysID(CNetLinkFlow::kStateTag, CNetLinkFlow::kStateConnecting);
  EXPECT_EQ(NET_STATE_CHANGING, a.m_transport.GetNetState());
  // An outgoing slot is not advanced either.
  CTestConsole c;
  c.EnterNetMode();
  const u32 outgoing = a.m_transport.ConnectToPeer(c.Address(), false);
  ASSERT_NE(kInvalid, outgoing);
  EXPECT_FALSE(a.Update());
  EXPECT_EQ(CNetConnectionContext::START_CONNECTION_HANDSHAKE,
            a.m_transport.GetPeer(outgoing)->m_pConContext->m_eSubstate);
  EXPECT_EQ(nullptr, a.m_transport.GetPeer(outgoing)->m_pPeer);
  // Destroying a slot raises a disconnection event, so the records are cleared afterwards.
  // Otherwise the check for empty records below would see that event.
  a.m_transport.DestroyPeer(outgoing);
  a.m_records.clear();
  // b's datagrams reach a's socket but are not serviced. The attempt on b stays alive for these
  // 200 ms and completes once the tag says the link is up.
  const u32 handle = b.m_transport.ConnectToPeer(a.Address(), false);
  ASSERT_NE(kInvalid, handle);
  RunUntil(
      {&a, &b}, [] { return false; }, 200);
  EXPECT_TRUE(a.m_records.empty());
  for (u32 i = 0; i < a.m_transport.m_iNumPeers; ++i) {
    EXPECT_EQ(NET_PEER_STATE_INVALID, a.m_transport.GetPeer(i)->m_eState);
  }
  a.m_link.m_cTags.AddSysID(CNetLinkFlow::kStateTag, CNetLinkFlow::kStateUp);
  EXPECT_TRUE(RunUntil({&a, &b}, [&] { return b.HasEvent(SNetRecord::CONNECTED, handle); }));
}

TEST_F(TransportTest, LeavingNetModeReportsTheLinkThenEverySlot) {
  CTestConsole c;
  c.EnterNetMode();
  // Three slots with two in use: the expected records are one state event followed by the handles
  // 0, 1 and 2, so the free slot is announced as well.
  CTestConsole small(3);
  small.EnterNetMode();
  const u32 toB = ConnectConsoles(small, b);
  const u32 toC = ConnectConsoles(small, c);
  ASSERT_NE(kInvalid, toB);
  ASSERT_NE(kInvalid, toC);
  small.m_records.clear();
  small.LeaveNetMode();
  ASSERT_EQ(4u, small.m_records.size());
  EXPECT_EQ(SNetRecord::STATE, small.m_records[0].m_eKind);
  EXPECT_EQ(NET_STATE_DISCONNECTED, small.m_records[0].m_eState);
  EXPECT_EQ((std::vector<u32>{0, 1, 2}), small.Handles(SNetRecord::DISCONNECTED));
  EXPECT_FALSE(small.m_transport.IsInNetMode());
  EXPECT_FALSE(small.Update());
  // The others hear of it at once.
  EXPECT_TRUE(RunUntil(
      {&b, &c},
      [&] { return !b.Handles(SNetRecord::DISCONNECTED).empty() && !c.Handles(SNetRecord::DISCONNECTED).empty(); },
      2000));
}

TEST_F(TransportTest, DestroyingAPeerAlwaysAnnouncesIt) {
  a.m_records.clear();
  a.m_transport.DestroyPeer(2);  // a free slot
  EXPECT_EQ(std::vector<u32>{2}, a.Handles(SNetRecord::DISCONNECTED));
  EXPECT_EQ(NET_PEER_STATE_INVALID, a.m_transport.GetPeer(2)->m_eState);

  const u32 handle = ConnectConsoles(a, b);
  ASSERT_NE(kInvalid, handle);
  a.m_transport.DestroyPeer(handle);
  EXPECT_TRUE(a.HasEvent(SNetRecord::DISCONNECTED, handle));
  EXPECT_FALSE(a.Send(handle, 1, Bytes(4, 0), true));
  EXPECT_TRUE(RunUntil(
      {&a, &b}, [&] { return !b.Handles(SNetRecord::DISCONNECTED).empty(); }, 2000));
}

TEST_F(TransportTest, ConnectingFailsWithoutASlotOrAnAddress) {
  CTestConsole single(1);
  single.EnterNetMode();
  // An empty address is refused, and the slot must not stay taken. That is why the next call on
  // this one-slot console still gets handle 0, while the one after it finds no slot.
  EXPECT_EQ(kInvalid, single.m_transport.ConnectToPeer(CNetConnectionInfo(), false));
  EXPECT_EQ(NET_PEER_STATE_INVALID, single.m_transport.GetPeer(0)->m_eState);
  EXPECT_EQ(0u, single.m_transport.ConnectToPeer(b.Address(), false));
  EXPECT_EQ(kInvalid, single.m_transport.ConnectToPeer(a.Address(), false));
  EXPECT_EQ(nullptr, single.m_transport.GetPeer(1));
  CNetConnectionInfo info;
  EXPECT_FALSE(a.m_transport.GetConnectionInfoByNetHandle(0, info));
}

TEST_F(TransportTest, AnUnresponsiveConsoleRefusesConnections) {
  b.m_transport.SetUnresponsive(true);
  // The limit is static and so holds for all consoles in the process; it is put back for later
  // tests. 300 ms lets the attempt run out well within the 3000 ms wait.
  const u32 saved = CNetConnectionContext::ms_MaxConnHandshakeTime;
  CNetConnectionContext::ms_MaxConnHandshakeTime = 300;
  const u32 handle = a.m_transport.ConnectToPeer(b.Address(), false);
  ASSERT_NE(kInvalid, handle);
  EXPECT_TRUE(RunUntil(
      {&a, &b}, [&] { return a.HasEvent(SNetRecord::DISCONNECTED, handle); }, 3000));
  CNetConnectionContext::ms_MaxConnHandshakeTime = saved;
  EXPECT_FALSE(a.HasEvent(SNetRecord::CONNECTED, handle));
  EXPECT_EQ(NET_PEER_STATE_INVALID, a.m_transport.GetPeer(handle)->m_eState);
  EXPECT_TRUE(b.m_records.empty());
  for (u32 i = 0; i < b.m_transport.m_iNumPeers; ++i) {
    EXPECT_EQ(NET_PEER_STATE_INVALID, b.m_transport.GetPeer(i)->m_eState);
  }
}

TEST_F(TransportTest, AForeignConnectPayloadIsRefusedAndLeavesNoSlot) {
  CRawHost raw;
  // The channel count is acceptable and only the connect data is foreign, so a refusal can be put
  // down to the data.
  ASSERT_NE(nullptr, raw.Connect(b.Address(), 4, 0x12345678));
  RunWith(raw, {&b}, 300);
  EXPECT_TRUE(b.m_records.empty());
  for (u32 i = 0; i < b.m_transport.m_iNumPeers; ++i) {
    EXPECT_EQ(NET_PEER_STATE_INVALID, b.m_transport.GetPeer(i)->m_eState);
  }
  // Whatever it sends then is not delivered.
  if (raw.m_pPeer != nullptr) {
    enet_peer_send(raw.m_pPeer, 1, enet_packet_create("data", 4, ENET_PACKET_FLAG_RELIABLE));
    RunWith(raw, {&b}, 200);
  }
  EXPECT_TRUE(b.Received().empty());
}

TEST_F(TransportTest, AConnectAskingForMoreThanEightChannelsNeverReachesENet) {
  CRawHost many;
  // Both raw hosts carry the right connect data and differ only in the channel count, 9 against 4.
  ASSERT_NE(nullptr, many.Connect(b.Address(), 9, CNetTransport::CONNECT_DATA));
  CRawHost four;
  ASSERT_NE(nullptr, four.Connect(b.Address(), 4, CNetTransport::CONNECT_DATA));
  // The four-channel host is the control: its success shows that b was accepting connections while
  // the nine-channel one got nowhere. The latter then gets another 200 ms in case its answer is
  // merely late.
  RunUntil(
      {&b},
      [&] {
        many.Service();
        four.Service();
        return four.m_iConnects > 0;
      },
      2000);
  RunWith(many, {&b}, 200);
  EXPECT_EQ(1, four.m_iConnects);
  EXPECT_EQ(0, many.m_iConnects);
}

TEST_F(TransportTest, AConnectionWhoseAnswerNeverComesFailsAtItsDeadline) {
  // A foreign ENet program accepts the ENet connection but never answers the validation.
  CRawHost server;
  CNetConnectionInfo address;
  ENetAddress bound;
  ASSERT_EQ(0, enet_socket_get_address(server.m_pHost->socket, &bound));
  address = CNetConnectionInfo(0x7F000001, bound.port);
  const u32 saved = CNetConnectionContext::ms_MaxConnHandshakeTime;
  CNetConnectionContext::ms_MaxConnHandshakeTime = 300;
  const u32 handle = a.m_transport.ConnectToPeer(address, false);
  ASSERT_NE(kInvalid, handle);
  RunWith(server, {&a}, 3000, [&] { return a.HasEvent(SNetRecord::DISCONNECTED, handle); });
  CNetConnectionContext::ms_MaxConnHandshakeTime = saved;
  // The ENet connection itself was made, so what ran out was the wait for the validation answer.
  EXPECT_EQ(1, server.m_iConnects);
  EXPECT_TRUE(a.HasEvent(SNetRecord::DISCONNECTED, handle));
  EXPECT_FALSE(a.HasEvent(SNetRecord::CONNECTED, handle));
  EXPECT_EQ(NET_PEER_STATE_INVALID, a.m_transport.GetPeer(handle)->m_eState);
}

// The frame clock, held by the test.
struct SFrameClock {
  // Takes effect for the whole process at once. The destructor sets the pointer to null and not to
  // an earlier clock, so two of these must not overlap. As a local it is also destroyed when an
  // ASSERT returns early.
  SFrameClock() { CSystem::s_pCSystem = &m_system; }
  ~SFrameClock() { CSystem::s_pCSystem = nullptr; }
  CSystem m_system;
};

TEST_F(TransportTest, AForeignAnswerIsRefused) {
  // A foreign ENet program accepts the connection and speaks first with something else.
  CRawHost server;
  ENetAddress bound;
  ASSERT_EQ(0, enet_socket_get_address(server.m_pHost->socket, &bound));
  const u32 handle = a.m_transport.ConnectToPeer(CNetConnectionInfo(0x7F000001, bound.port), false);
  ASSERT_NE(kInvalid, handle);
  bool sent = false;
  RunWith(server, {&a}, 3000, [&] {
    // The condition is checked many times, so the flag keeps this to one message. The peer has to
    // exist first, and enet_peer_send returns 0 once the packet is queued.
    if (!sent && server.m_pPeer != nullptr) {
      sent = enet_peer_send(server.m_pPeer, 1, enet_packet_create("hello, world", 12, ENET_PACKET_FLAG_RELIABLE)) == 0;
    }
    return a.HasEvent(SNetRecord::DISCONNECTED, handle);
  });
  EXPECT_TRUE(sent);
  EXPECT_TRUE(a.HasEvent(SNetRecord::DISCONNECTED, handle));
  EXPECT_FALSE(a.HasEvent(SNetRecord::CONNECTED, handle));
  EXPECT_TRUE(a.Received().empty());
}

TEST_F(TransportTest, APeerSilentForMoreThanEightSecondsOfTheFrameClockIsDropped) {
  SFrameClock frameClock;
  CSystem& clock = frameClock.m_system;
  // Set before connecting, so that the connection's times start at tick 1000 and the sums below
  // come out exactly.
  clock.TickAt(1000);
  const u32 handle = ConnectConsoles(a, b);
  ASSERT_NE(kInvalid, handle);
  // b falls silent: only a runs from here on; what b sent already is taken in.
  a.Update();
  a.m_records.clear();
  // The limit itself is still allowed: 9000 - 1000 is 8000 and the peer stays. One tick later the
  // silence is 8001 and it is dropped.
  clock.TickAt(1000 + 8000);
  a.Update();
  EXPECT_TRUE(a.m_records.empty());
  EXPECT_EQ(NET_PEER_STATE_CONNECTED, a.m_transport.GetPeer(handle)->m_eState);
  clock.TickAt(1000 + 8001);
  a.Update();
  EXPECT_EQ(std::vector<u32>{handle}, a.Handles(SNetRecord::DISCONNECTED));
  EXPECT_EQ(NET_PEER_STATE_INVALID, a.m_transport.GetPeer(handle)->m_eState);
}

// A fast run's frame clock is virtual and runs far ahead of the other console's traffic: the
// silence is counted in wall time there, so a minute of virtual time drops no one.
TEST_F(TransportTest, InAFastRunSilenceIsCountedInWallTimeNotOnTheVirtualFrameClock) {
  struct SFastRun {
    // The option is global, so a destructor resets it even when an ASSERT leaves the test early.
    SFastRun() { HostGetOptions().fast = true; }
    ~SFastRun() { HostGetOptions().fast = false; }
  } fast;
  SFrameClock frameClock;
  CSystem& clock = frameClock.m_system;
  clock.TickAt(1000);
  const u32 handle = ConnectConsoles(a, b);
  ASSERT_NE(kInvalid, handle);
  a.m_records.clear();
  // 60000 ticks are far beyond the 8000 that drop a silent peer on the frame clock, while hardly
  // any wall time has passed.
  clock.TickAt(1000 + 60000);
  a.Update();
  b.Update();
  a.Update();
  EXPECT_TRUE(a.Handles(SNetRecord::DISCONNECTED).empty());
  EXPECT_EQ(NET_PEER_STATE_CONNECTED, a.m_transport.GetPeer(handle)->m_eState);
}

// Whether any ENet peer of the console's host is in use.
bool AnyENetPeerBusy(const CTestConsole& console) {
  // Looks at ENet's own peers and not at the transport's slots, since a half-open connect can hold
  // a peer before a slot or an event exists. Any state other than disconnected counts as in use.
  const ENetHost* pHost = console.m_transport.m_pHost;
  for (size_t i = 0; i < pHost->peerCount; ++i) {
    if (pHost->peers[i].state != ENET_PEER_STATE_DISCONNECTED) {
      return true;
    }
  }
  return false;
}

// Sends one connect request from a fresh ENet host that never listens again: a half-open
// connect, as a flooder sends them.
void SendHalfOpenConnect(const CTestConsole& to, u32 data) {
  CRawHost raw;
  raw.Connect(to.Address(), 3, data);
  // Flushing sends the queued connect without reading a reply. The host is then destroyed, so the
  // handshake stops halfway on the receiver.
  enet_host_flush(raw.m_pHost);
}

TEST_F(TransportTest, ConnectsWithoutOurConnectDataNeverTakeAPeerOfTheHost) {
  // Four times as many connects as b has slots; if they took peers and kept them, a could not
  // connect at the end.
  for (u32 i = 0; i < 4 * b.m_transport.m_iNumPeers; ++i) {
    SendHalfOpenConnect(b, 0xBAD0BAD0 + i);
  }
  RunUntil({&b}, [] { return false; }, 200);
  EXPECT_FALSE(AnyENetPeerBusy(b));
  EXPECT_TRUE(b.m_records.empty());
  EXPECT_NE(kInvalid, ConnectConsoles(a, b)) << "a real console still gets in";
}

TEST_F(TransportTest, AHandshakeThatNeverCompletesGivesItsPeerBackAfterTwoSeconds) {
  SFrameClock frameClock;
  frameClock.m_system.TickAt(1000);
  SendHalfOpenConnect(b, CNetTransport::CONNECT_DATA);
  ASSERT_TRUE(RunUntil({&b}, [&] { return AnyENetPeerBusy(b); }, 2000));
  // At exactly the limit the peer is still held; it is given back one tick later. The clock jumps
  // there, so the test does not wait two real seconds.
  frameClock.m_system.TickAt(1000 + CNetTransport::HANDSHAKE_LIMIT);
  b.Update();
  EXPECT_TRUE(AnyENetPeerBusy(b));
  frameClock.m_system.TickAt(1000 + CNetTransport::HANDSHAKE_LIMIT + 1);
  b.Update();
  EXPECT_FALSE(AnyENetPeerBusy(b));
  EXPECT_TRUE(b.m_records.empty());
}

TEST_F(TransportTest, AnIncomingConnectionItsOwnerNeverConfirmsIsClosedOnceTheTimeIsUp) {
  SFrameClock frameClock;
  frameClock.m_system.TickAt(1000);
  // Both connections are made at tick 1000, so at 3000 they are exactly 2000 old and still
  // allowed. At 3001 the one without a confirmation is closed.
  b.m_transport.RequireFirstMessage(2000);
  CTestConsole c;
  c.EnterNetMode();
  ASSERT_NE(kInvalid, ConnectConsoles(a, b));
  ASSERT_NE(kInvalid, ConnectConsoles(c, b));
  // The events are in the order of the connects: entry 0 is a and entry 1 is c, which is the one
  // confirmed.
  const std::vector<u32> incoming = b.Handles(SNetRecord::CONNECTED);
  ASSERT_EQ(2u, incoming.size());
  b.m_transport.ConfirmPeer(incoming[1]);
  frameClock.m_system.TickAt(3000);
  b.Update();
  EXPECT_TRUE(b.Handles(SNetRecord::DISCONNECTED).empty());
  frameClock.m_system.TickAt(3001);
  b.Update();
  EXPECT_EQ(std::vector<u32>{incoming[0]}, b.Handles(SNetRecord::DISCONNECTED));
  EXPECT_EQ(NET_PEER_STATE_CONNECTED, b.m_transport.GetPeer(incoming[1])->m_eState);
  // Without the rule nothing waits for a confirmation.
  b.m_transport.RequireFirstMessage(0);
  CTestConsole d;
  d.EnterNetMode();
  ASSERT_NE(kInvalid, ConnectConsoles(d, b));
  // d connected at 3001 and is 5999 old here, far past the former 2000. The tick also stays within
  // the silence limit: c was last heard at 1000 or later, and 8000 of silence is still allowed.
  frameClock.m_system.TickAt(9000);
  b.Update();
  EXPECT_EQ(1u, b.Handles(SNetRecord::DISCONNECTED).size());
}

// Counts the datagrams a console receives from other addresses than its own, and keeps them.
class CForeignDatagrams : public CNetRawFilter {
 public:
  // Only watches: it returns true for every datagram, so the transport handles the traffic as it
  // would without the filter.
  bool AcceptDatagram(CNetTransport&, const u8* pData, u32 size, u32 iFromAddr, u16) override {
    if (iFromAddr != 0x7F000001) {
      m_seen.emplace_back(pData, pData + size);
    }
    return true;
  }
  std::vector<std::vector<u8>> m_seen;
};

// The last byte of the address of every pending ENet peer of the console's host, in order.
std::vector<u32> PendingFrom(const CTestConsole& console) {
  std::vector<u32> from;
  const ENetHost* pHost = console.m_transport.m_pHost;
  for (size_t i = 0; i < pHost->peerCount; ++i) {
    const ENetPeer& peer = pHost->peers[i];
    const CNetPeer* pSlot = static_cast<const CNetPeer*>(peer.data);
    // A peer in use is pending in two cases: ENet has it but no slot is attached yet, or its slot
    // has a nonzero m_iAwaitingSince. A confirmed connection has 0 there and is left out.
    if (peer.state != ENET_PEER_STATE_DISCONNECTED && (pSlot == nullptr || pSlot->m_iAwaitingSince != 0)) {
      from.push_back(ENET_NET_TO_HOST_32(peer.address.host) & 0xFF);
    }
  }
  // Sorted, so the expected lists do not depend on which ENet peer a connect was given.
  std::sort(from.begin(), from.end());
  return from;
}

// Half-open connects with our connect data, each from an ENet host of its own on 127.0.0.N
// that never answers, each taken in by the console before the next is sent.
class CHalfOpenConnects {
 public:
  // The transport is given a pointer to a member of this object, so the destructor has to take the
  // filter off again. The console must outlive this object; declare it first.
  explicit CHalfOpenConnects(CTestConsole& to) : m_to(to) { to.m_transport.SetRawFilter(&m_seen); }
  ~CHalfOpenConnects() { m_to.m_transport.SetRawFilter(nullptr); }
  bool From(u32 n) {
    // 2 gives 127.0.0.2. The host is kept in m_hosts because Repeat sends from the same socket,
    // and so from the same address and port.
    m_hosts.emplace_back(new CRawHost(0x7F000000 | n));
    m_hosts.back()->Connect(m_to.Address(), 3, CNetTransport::CONNECT_DATA);
    enet_host_flush(m_hosts.back()->m_pHost);
    const size_t before = m_seen.m_seen.size();
    // True means that the console has received the datagram, not that it granted a peer. Waiting
    // for it fixes the order in which the connects are taken in.
    return RunUntil({&m_to}, [&] { return m_seen.m_seen.size() > before; });
  }
  // The i-th connect's datagram once more, from its own host: a repeat of that connect.
  bool Repeat(size_t i) {
    const ENetAddress to = {ENET_HOST_TO_NET_32(0x7F000001), m_to.Address().m_Port};
    // m_seen[i] belongs to m_hosts[i] as long as each host has sent one datagram. A repeat adds an
    // entry to m_seen but no host, so connects made after a repeat no longer match by index.
    ENetBuffer buffer = {m_seen.m_seen[i].data(), m_seen.m_seen[i].size()};
    const size_t before = m_seen.m_seen.size();
    return enet_socket_send(m_hosts[i]->m_pHost->socket, &to, &buffer, 1) > 0 &&
           RunUntil({&m_to}, [&] { return m_seen.m_seen.size() > before; });
  }

 private:
  CTestConsole& m_to;
  CForeignDatagrams m_seen;
  std::vector<std::unique_ptr<CRawHost>> m_hosts;
};

TEST_F(TransportTest, PendingConnectionsHoldTwoPeersAnAddressAndHalfThePeersAndANewcomerTakesTheOldestsPlace) {
  SFrameClock frameClock;
  frameClock.m_system.TickAt(1000);
  CTestConsole host(8);
  host.EnterNetMode();
  CHalfOpenConnects connects(host);
  for (u32 n : {2, 2, 2, 3, 4}) {
    ASSERT_TRUE(connects.From(n));
  }
  EXPECT_EQ((std::vector<u32>{2, 2, 3, 4}), PendingFrom(host)) << "two an address, four of eight peers";
  // Until the pending ones have had their grace, a newcomer waits.
  frameClock.m_system.TickAt(1000 + CNetTransport::PENDING_GRACE - 1);
  ASSERT_TRUE(connects.From(5));
  EXPECT_EQ((std::vector<u32>{2, 2, 3, 4}), PendingFrom(host));
  frameClock.m_system.TickAt(1000 + CNetTransport::PENDING_GRACE);
  ASSERT_TRUE(connects.Repeat(3));
  EXPECT_EQ((std::vector<u32>{2, 2, 3, 4}), PendingFrom(host)) << "a repeated connect is no newcomer";
  ASSERT_TRUE(connects.From(5));
  EXPECT_EQ((std::vector<u32>{2, 3, 4, 5}), PendingFrom(host)) << "the address holding most made way";
  // An address holding one does not take the place of another holding one.
  ASSERT_TRUE(connects.From(3));
  EXPECT_EQ((std::vector<u32>{2, 3, 4, 5}), PendingFrom(host));
  // A newcomer takes the oldest place, never one still in its grace.
  ASSERT_TRUE(connects.From(6));
  const std::vector<u32> now = PendingFrom(host);
  EXPECT_EQ(4u, now.size());
  // 2, 3 and 4 all date from tick 1000, so which of them makes way is left open. 5 arrived at the
  // current tick, is still in its grace and must remain.
  EXPECT_EQ(1, std::count(now.begin(), now.end(), 5u));
  EXPECT_EQ(1, std::count(now.begin(), now.end(), 6u));
  EXPECT_NE(kInvalid, ConnectConsoles(a, host)) << "a console of its own address gets in";
  // The half-open connects that made way had never been reported as connected, so no disconnection
  // is reported for them either.
  EXPECT_TRUE(host.Handles(SNetRecord::DISCONNECTED).empty());
}

TEST_F(TransportTest, AnUnconfirmedConnectionIsPendingAndTheSlotItLeavesIsAnnouncedAtTheNextFrame) {
  SFrameClock frameClock;
  frameClock.m_system.TickAt(1000);
  CTestConsole host(4);
  host.EnterNetMode();
  host.m_transport.RequireFirstMessage(5000);
  ASSERT_NE(kInvalid, ConnectConsoles(a, host));
  ASSERT_NE(kInvalid, ConnectConsoles(b, host));
  const std::vector<u32> incoming = host.Handles(SNetRecord::CONNECTED);
  ASSERT_EQ(2u, incoming.size());
  // Both connections are complete, but they count as pending until confirmed. Together they reach
  // both limits: two for one address and half of four peers.
  EXPECT_EQ((std::vector<u32>{1, 1}), PendingFrom(host));
  host.m_records.clear();
  frameClock.m_system.TickAt(1000 + CNetTransport::PENDING_GRACE);
  CHalfOpenConnects connects(host);
  ASSERT_TRUE(connects.From(2));
  // The ENet peer has changed hands already, while the event for the slot it left waits for the
  // next Update. Code that acts on these events therefore hears of the change one frame later.
  EXPECT_EQ((std::vector<u32>{1, 2}), PendingFrom(host));
  EXPECT_TRUE(host.m_records.empty()) << "announced at the next frame";
  host.Update();
  ASSERT_EQ(1u, host.Handles(SNetRecord::DISCONNECTED).size());
  const u32 given = host.Handles(SNetRecord::DISCONNECTED)[0];
  EXPECT_TRUE(given == incoming[0] || given == incoming[1]);
  EXPECT_EQ(NET_PEER_STATE_INVALID, host.m_transport.GetPeer(given)->m_eState);
  // A confirmed connection is no longer pending and keeps its place.
  const u32 kept = given == incoming[0] ? incoming[1] : incoming[0];
  host.m_transport.ConfirmPeer(kept);
  ASSERT_TRUE(connects.From(3));
  EXPECT_EQ((std::vector<u32>{2, 3}), PendingFrom(host));
  EXPECT_EQ(NET_PEER_STATE_CONNECTED, host.m_transport.GetPeer(kept)->m_eState);
  EXPECT_EQ(1u, host.Handles(SNetRecord::DISCONNECTED).size());
}

TEST_F(TransportTest, APeerThatLeavesIsReportedDisconnected) {
  const u32 handle = ConnectConsoles(a, b);
  ASSERT_NE(kInvalid, handle);
  b.LeaveNetMode();
  EXPECT_TRUE(RunUntil(
      {&a}, [&] { return a.HasEvent(SNetRecord::DISCONNECTED, handle); }, 2000));
  EXPECT_EQ(NET_PEER_STATE_INVALID, a.m_transport.GetPeer(handle)->m_eState);
}

TEST(TransportLoss, ReliableMessagesArriveCompleteAndInOrderUnderLossAndDelay) {
  CTestConsole a;
  CTestConsole b;
  a.EnterNetMode();
  b.EnterNetMode();
  CLossyLink toA(11, 0.10, 3);
  CLossyLink toB(12, 0.10, 3);
  // Each filter acts on what its console receives: toB disturbs the messages, toA the
  // acknowledgements coming back. They are set before connecting, so the handshake has to survive
  // loss too, which is why it is given 20 seconds.
  a.m_transport.SetRawFilter(&toA);
  b.m_transport.SetRawFilter(&toB);
  const std::vector<CLossyLink*> links = {&toA, &toB};
  const u32 handle = a.m_transport.ConnectToPeer(b.Address(), false);
  ASSERT_NE(kInvalid, handle);
  ASSERT_TRUE(RunUntil(
      {&a, &b}, [&] { return a.HasEvent(SNetRecord::CONNECTED, handle) && !b.Handles(SNetRecord::CONNECTED).empty(); },
      20000, links));

  const u32 kMessages = 1000;
  u32 sent = 0;
  auto sendSome = [&] {
    // Up to 50 messages each time the condition is checked, so the 1000 go out over 20 checks,
    // with the consoles run in between instead of queueing everything in one frame.
    for (u32 i = 0; i < 50 && sent < kMessages; ++i, ++sent) {
      std::vector<u8> message = Bytes(64, static_cast<u8>(sent));
      // The index goes into the first two bytes, high byte first, as one byte would repeat after
      // 256 messages. Message 300 starts with 1 and 44, and the check below reads 1 * 256 + 44.
      message[0] = static_cast<u8>(sent >> 8);
      message[1] = static_cast<u8>(sent);
      EXPECT_TRUE(a.Send(handle, 1, message, true));
    }
  };
  ASSERT_TRUE(RunUntil(
      {&a, &b},
      [&] {
        sendSome();
        return b.Received().size() >= kMessages;
      },
      60000, links));
  const std::vector<const SNetRecord*> received = b.Received();
  ASSERT_EQ(kMessages, received.size());
  for (u32 i = 0; i < kMessages; ++i) {
    ASSERT_EQ(i, (u32{received[i]->m_data[0]} << 8) | received[i]->m_data[1]) << "out of order at " << i;
    ASSERT_EQ(64u, received[i]->m_data.size());
  }
  // Shows that the links really did lose and delay datagrams; without that, the order checked
  // above would prove nothing.
  EXPECT_GT(toA.m_iLost, 0u);
  EXPECT_GT(toB.m_iLost, 0u);
  EXPECT_GT(toB.m_iDelayed, 0u);
  EXPECT_TRUE(a.Handles(SNetRecord::DISCONNECTED).empty());
}

TEST(TransportNetMode, AHostThatCannotBeMadeLeavesTheLinkInError) {
  CTestConsole holder;
  holder.EnterNetMode();
  // Asks for the port that holder's host has already bound, so making the ENet host fails.
  CTestConsole blocked(4, holder.m_transport.GetHostPort());
  blocked.EnterNetMode();
  EXPECT_FALSE(blocked.m_transport.IsInNetMode());
  // The link and the transport differ here: the link counts as being in net mode, in error, while
  // the transport has no host. LeaveNetMode is still needed to bring the link back to
  // disconnected.
  EXPECT_EQ(1, blocked.m_link.m_bInNetMode);
  EXPECT_EQ(NET_STATE_ERROR, blocked.m_transport.GetNetState());
  EXPECT_EQ(CNetLinkFlow::kErrorHostFailed, blocked.m_link.GetTag(CNetLinkFlow::kErrorTag));
  ASSERT_FALSE(blocked.m_records.empty());
  EXPECT_EQ(NET_STATE_ERROR, blocked.m_records.back().m_eState);
  EXPECT_FALSE(blocked.Update());
  blocked.LeaveNetMode();
  EXPECT_EQ(0, blocked.m_link.m_bInNetMode);
  EXPECT_EQ(NET_STATE_DISCONNECTED, blocked.m_transport.GetNetState());
}

TEST(TransportNetMode, TheLinkFlowEntersAndLeavesNetMode) {
  CTestConsole console;
  EXPECT_EQ(NET_STATE_DISCONNECTED, console.m_transport.GetNetState());
  EXPECT_EQ(CNetLinkFlow::kModeOff, console.m_link.GetTag(CNetLinkFlow::kNetModeTag));
  console.EnterNetMode();
  EXPECT_TRUE(console.m_transport.IsInNetMode());
  EXPECT_EQ(1, console.m_link.m_bInNetMode);
  EXPECT_EQ(1, console.m_link.m_bIsIdle);
  EXPECT_EQ(CNetLinkFlow::kModeOn, console.m_link.GetTag(CNetLinkFlow::kNetModeTag));
  EXPECT_NE(0, console.m_transport.GetHostPort());
  CNetConnectionInfo local;
  ASSERT_TRUE(console.m_transport.GetLocalConnectionInfo(local));
  EXPECT_EQ(CNetConnectionInfo(0x7F000001, 0), local);
  console.EnterNetMode();  // again: nothing changes
  EXPECT_TRUE(console.m_transport.IsInNetMode());
  console.LeaveNetMode();
  EXPECT_FALSE(console.m_transport.IsInNetMode());
  EXPECT_EQ(0, console.m_link.m_bInNetMode);
  // Two state events come from entering and one from leaving. The second EnterNetMode adds none,
  // which shows that repeating the request has no effect.
  ASSERT_EQ(3u, console.Handles(SNetRecord::STATE).size());
}
}  // namespace
