// Our transport against raw ENet on the same loopback, in the same run.
// Round trip: a 32-byte reliable message on channel 1, echoed by the other side; 2,000 trips
// a pass. Throughput: 1,000-byte reliable messages one way, at most 32 unacknowledged by
// the application at a time; 2,000 messages a pass. Both sides are serviced in turn by one
// thread, without waiting. Raw ENet runs on the C library's malloc, our transport on its
// pools. Counters: each side's figure and the ratio transport / raw (above 1 is slower).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "Console/SO/SO.h"
#include "NetStartUp.h"
#include "NetTransport/CNetAbstractionLayer.h"
#include "NetTransport/CNetBuffer.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetLink/CNetLinkFlow.h"
#include "System/Core/CoreHashItemPool.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"

namespace {
// Runs the same two message patterns over two kinds of connected pair, one built on the engine's
// transport and one on plain ENet hosts. Each measuring function builds a fresh pair, which
// connects in its constructor, and only then starts the clock. It then sends from the client and
// pumps both ends until the receive counters reach the goal. The benchmarks alternate the two
// kinds within each pass, so slow changes in the machine's speed touch both sums.
const u32 kHeapSize = 64u << 20;
const int kRoundTrips = 2000;
const int kMessages = 2000;
const int kWindow = 32;
// The loopback address in host byte order; ENet wants network order, so SRawPair converts it.
const u32 kLoopback = 0x7F000001;

void SetUpOnce() {
  static std::once_flag s_once;
  // Both benchmarks call this, and call_once lets only the first do the work. The heap and its
  // aliases come first because the pools, tables and network memory set up after them need memory.
  // The block is never freed and lasts as long as the process.
  std::call_once(s_once, [] {
    MemInitSystem();
    const u32 heap = CStringToID("HeapBench");
    MemCreateHeap(heap, STRATEGY_LO_HI, std::aligned_alloc(4096, kHeapSize), kHeapSize);
    MemAliasHeap(CStringToID("HeapPerm"), STRATEGY_LO_HI, heap);
    MemAliasHeap(CStringToID("HeapTemp"), STRATEGY_HI_LO, heap);
    MemAliasHeap(CStringToID("HeapDebug"), STRATEGY_LO_HI, heap);
    MemPushHeap(heap);
    InitUniqueSysIDPool();
    CCoreHashItemPool::AllocGlobalPool(10240, 1);
    InitSysIDStringTable();
    CTable::CreateMemoryPools();
    SOSetInterface(SO_INTERFACE_LOOPBACK);
    NetCreateMemory();
  });
}

// One console: link flow, layer and transport in net mode; counts what it receives and, as
// the echoing side, sends it back.
class CBenchConsole : public CEventObserver<CNetReceiveEvent> {
 public:
  // The transport is given pointers to the link and the layer, so those two must stay declared
  // above it: members are built in declaration order and destroyed in reverse.
  CBenchConsole() : m_layer(2), m_transport(&m_link, &m_layer, 2, 4) {
    m_transport.Init();
    m_transport.AddReceiveObserver(this);
    m_link.RequestEnterNetMode();
    m_transport.Update(0.0f);
  }
  ~CBenchConsole() override { m_transport.Close(); }
  // Counts each received message on either side. The echo goes back to the handle the message came
  // from, on the same channel 1 and also reliable, so it costs what the original did.
  void HandleEvent(const CNetReceiveEvent& event) override {
    ++m_iReceived;
    if (m_bEcho) {
      m_transport.SendToPeer(event.m_iNetHandle, 1, *event.m_pMsgBuffer, true);
    }
  }
  bool Send(u32 handle, const std::vector<u8>& data) {
    CNetBuffer buffer(data.data(), static_cast<u32>(data.size()));
    // The whole message is marked as filled, since its bytes are already in place when the buffer
    // is made.
    buffer.AddFilledSize(static_cast<u32>(data.size()));
    return m_transport.SendToPeer(handle, 1, buffer, true);
  }
  CNetLinkFlow m_link;
  CNetAbstractionLayer m_layer;
  CNetTransport m_transport;
  int m_iReceived = 0;
  bool m_bEcho = false;
};

struct STransportPair {
  STransportPair() {
    m_handle =
        m_client.m_transport.ConnectToPeer(CNetConnectionInfo(kLoopback, m_server.m_transport.GetHostPort()), false);
    // Connecting needs both ends to run in turn on this one thread, so the loop pumps the server
    // as well as the client.
    while (m_client.m_transport.GetPeer(m_handle)->m_eState != NET_PEER_STATE_CONNECTED) {
      Pump();
    }
    // Echo is on by default for the round trips; the throughput run turns it off again before
    // sending.
    m_server.m_bEcho = true;
  }
  void Pump() {
    m_client.m_transport.Update(0.0f);
    m_server.m_transport.Update(0.0f);
  }
  CBenchConsole m_client;
  CBenchConsole m_server;
  u32 m_handle = 0;
};

// Two plain ENet hosts; the server echoes when asked to.
struct SRawPair {
  SRawPair() {
    ENetCallbacks callbacks = {};
    // ENet takes replacement allocators only when malloc and free are given together.
    callbacks.malloc = &std::malloc;
    callbacks.free = &std::free;
    enet_initialize_with_callbacks(ENET_VERSION, &callbacks);
    // Port 0 lets the system pick a free port, so runs do not collide on a fixed number.
    ENetAddress address = {ENET_HOST_TO_NET_32(kLoopback), 0};
    m_pServer = enet_host_create(&address, 2, 4, 0, 0);
    m_pClient = enet_host_create(&address, 2, 4, 0, 0);
    ENetAddress bound;
    // Reads back the port the system picked. The server is bound to loopback rather than to any
    // interface, so the host part can be connected to as well.
    enet_socket_get_address(m_pServer->socket, &bound);
    m_pPeer = enet_host_connect(m_pClient, &bound, 4, 0);
    while (m_pPeer->state != ENET_PEER_STATE_CONNECTED) {
      Pump();
    }
  }
  ~SRawPair() {
    enet_host_destroy(m_pClient);
    enet_host_destroy(m_pServer);
  }
  void Service(ENetHost* pHost, bool bServer) {
    ENetEvent event;
    // A timeout of 0 returns at once, and the loop goes on until no event is left. The same call
    // also sends queued packets and handles acknowledgements.
    while (enet_host_service(pHost, &event, 0) > 0) {
      if (event.type != ENET_EVENT_TYPE_RECEIVE) {
        // Connect and disconnect events bring no packet, so there is nothing to count or destroy.
        continue;
      }
      if (bServer) {
        ++m_iServerReceived;
        if (m_bEcho) {
          // The echo is a new packet with its own copy of the data, because the received one is
          // destroyed below. A packet that is queued successfully belongs to ENet from then on.
          enet_peer_send(event.peer, 1,
                         enet_packet_create(event.packet->data, event.packet->dataLength, ENET_PACKET_FLAG_RELIABLE));
        }
      } else {
        ++m_iClientReceived;
      }
      // The receiver owns a delivered packet and must destroy it, whether or not it was echoed.
      enet_packet_destroy(event.packet);
    }
  }
  void Pump() {
    Service(m_pClient, false);
    Service(m_pServer, true);
  }
  void Send(const std::vector<u8>& data) {
    enet_peer_send(m_pPeer, 1, enet_packet_create(data.data(), data.size(), ENET_PACKET_FLAG_RELIABLE));
  }
  ENetHost* m_pServer;
  ENetHost* m_pClient;
  ENetPeer* m_pPeer;
  int m_iServerReceived = 0;
  int m_iClientReceived = 0;
  bool m_bEcho = false;
};

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double TransportRoundTrips() {
  STransportPair pair;
  const std::vector<u8> message(32, 0x33);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRoundTrips; ++i) {
    pair.m_client.Send(pair.m_handle, message);
    // Waits for reply i + 1 before the next send, so one message is in flight at a time and
    // latency is measured rather than batching.
    while (pair.m_client.m_iReceived <= i) {
      pair.Pump();
    }
  }
  // The time is taken before the pair is destroyed, so closing the connection is not counted;
  // connecting came before the start.
  return Seconds(start);
}

double RawRoundTrips() {
  SRawPair pair;
  pair.m_bEcho = true;
  const std::vector<u8> message(32, 0x33);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRoundTrips; ++i) {
    pair.Send(message);
    while (pair.m_iClientReceived <= i) {
      pair.Pump();
    }
  }
  return Seconds(start);
}

double TransportThroughput() {
  STransportPair pair;
  pair.m_server.m_bEcho = false;
  const std::vector<u8> message(1000, 0x44);
  int sent = 0;
  const auto start = std::chrono::steady_clock::now();
  while (pair.m_server.m_iReceived < kMessages) {
    // Keeps at most 32 messages between the sender's count and the receiver's. With 32 sent and 5
    // received the gap is 27, so 5 more go out. The receiver's counter is read directly, so no
    // reply message is needed.
    while (sent < kMessages && sent - pair.m_server.m_iReceived < kWindow) {
      pair.m_client.Send(pair.m_handle, message);
      ++sent;
    }
    pair.Pump();
  }
  return Seconds(start);
}

double RawThroughput() {
  SRawPair pair;
  const std::vector<u8> message(1000, 0x44);
  int sent = 0;
  const auto start = std::chrono::steady_clock::now();
  while (pair.m_iServerReceived < kMessages) {
    while (sent < kMessages && sent - pair.m_iServerReceived < kWindow) {
      pair.Send(message);
      ++sent;
    }
    pair.Pump();
  }
  return Seconds(start);
}

void BM_RoundTrip32BytesTransportVsRawENet(benchmark::State& state) {
  SetUpOnce();
  double transport = 0;
  double raw = 0;
  for (auto _ : state) {
    transport += TransportRoundTrips();
    raw += RawRoundTrips();
  }
  // Five passes of 2,000 trips make 10,000, so a total of 0.5 s would show as 50 microseconds per
  // trip.
  const double trips = static_cast<double>(state.iterations()) * kRoundTrips;
  state.counters["transport_us_per_round_trip"] = transport * 1e6 / trips;
  state.counters["raw_enet_us_per_round_trip"] = raw * 1e6 / trips;
  state.counters["transport_to_raw"] = transport / raw;
}

void BM_Throughput1000BytesTransportVsRawENet(benchmark::State& state) {
  SetUpOnce();
  double transport = 0;
  double raw = 0;
  for (auto _ : state) {
    transport += TransportThroughput();
    raw += RawThroughput();
  }
  const double megabytes = static_cast<double>(state.iterations()) * kMessages * 1000 / 1e6;
  state.counters["transport_MB_per_s"] = megabytes / transport;
  state.counters["raw_enet_MB_per_s"] = megabytes / raw;
  // The ratio is of times, not of the MB/s figures above, so it reads the same way as in the round
  // trip benchmark.
  state.counters["transport_to_raw"] = transport / raw;
}
}  // namespace

// The pass count is fixed, so the library does not search for one by calling the benchmark again
// and again.
BENCHMARK(BM_RoundTrip32BytesTransportVsRawENet)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Throughput1000BytesTransportVsRawENet)->Unit(benchmark::kMillisecond)->Iterations(5);
