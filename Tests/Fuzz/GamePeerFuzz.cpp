// Arbitrary packets received by the host and by the client of one session over loopback,
// each with a started state engine: the low bit of the first byte picks the console, the
// rest is a packet from the other one on the game channel. Whatever a packet says, the
// peers and engines must stay within their tables and buffers; when a packet ended the
// session, the next input finds it made again.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Console/SO/SO.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetStartUp.h"
#include "NetStateEngine/CNetStateEngine.h"
#include "NetStateEngine/NetStateObject.h"
#include "NetTransport/CNetAbstractionLayer.h"
#include "NetTransport/CNetBuffer.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetLink/CNetLinkFlow.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {
const u32 kMaxPacket = 4096;
const u32 kSlots = 4;
const int kJoinFrames = 20000;

// Four groups of one word each, as the poker objects keep theirs.
class CFuzzObject : public CNetStateObject {
 public:
  u32 GetType() const override { return 0xF0220B1E; }
  bool Serialize(CNetBuffer& buffer) const override {
    for (int g = 0; g < 4; ++g) {
      if ((m_writeFlags & (1u << g)) != 0) buffer << m_values[g];
    }
    return !buffer.m_bWriteError;
  }
  bool Deserialize(CNetBuffer& buffer) override {
    for (int g = 0; g < 4; ++g) {
      if ((m_readFlags & (1u << g)) != 0) buffer >> m_values[g];
    }
    return !buffer.m_bReadError;
  }
  u32 m_values[4] = {};
};

// "Table" (the host's) and "Seat" (anybody's).
class CFuzzFactory : public CNetStateFactory {
 public:
  CNetStateObject* CreateStateObject(u32 name, bool) override {
    return name == CStringToID("Table") ? &m_table : name == CStringToID("Seat") ? &m_seat : nullptr;
  }
  bool AcceptsOwner(u32 name, u32 owner) override { return name != CStringToID("Table") || owner == 0; }
  CFuzzObject m_table;
  CFuzzObject m_seat;
};

struct SConsole {
  SConsole() : m_layer(kSlots), m_transport(&m_link, &m_layer, kSlots, 8) {
    m_link.m_iHostPort = 0;
    m_transport.Init();
    m_link.RequestEnterNetMode();
    m_transport.Update(0.0f);
    m_peer.Init(&m_transport, kSlots, "Fuzz");
    m_engine.Init(&m_peer);
  }
  void Update() {
    m_transport.Update(1.0f / 30.0f);
    m_peer.Update();
    m_engine.Update();
  }
  void Leave() {
    if (m_peer.GetConnStatus() == CNetGamePeer::DISCONNECTING) {
      m_peer.ReleaseConnection();
    } else if (m_peer.GetConnStatus() >= CNetGamePeer::CONNECTING) {
      m_peer.Disconnect(CNetGamePeer::REASON_ERROR, true);
    }
  }
  CNetLinkFlow m_link;
  CNetAbstractionLayer m_layer;
  CNetTransport m_transport;
  CNetGamePeer m_peer;
  CNetStateEngine m_engine;
  CFuzzFactory m_factory;
};

SConsole* s_pHost = nullptr;
SConsole* s_pClient = nullptr;

bool SetUpOnce() {
  StartToolEngine();
  MemPushHeap(CStringToID("HeapTool"));
  g_cEngineConfig.m_eMajorPlatform = MAJOR_PLATFORM_WII;
  SOSetInterface(SO_INTERFACE_LOOPBACK);
  NetCreateMemory();
  s_pHost = new SConsole;
  s_pClient = new SConsole;
  return s_pHost->m_transport.IsInNetMode() && s_pClient->m_transport.IsInNetMode();
}

bool InSession() {
  const CNetGamePeer::CPeerInfo* pHostEntry = s_pClient->m_peer.GetPeerInfoByID(0);
  const CNetGamePeer::CPeerInfo* pClientEntry = s_pHost->m_peer.GetPeerInfoByID(1);
  return s_pHost->m_peer.GetConnStatus() == CNetGamePeer::IN_GAME &&
         s_pClient->m_peer.GetConnStatus() == CNetGamePeer::IN_GAME && pHostEntry != nullptr &&
         pClientEntry != nullptr && pHostEntry->HasFlags(CNetGamePeer::PEER_DIRECT) &&
         pClientEntry->HasFlags(CNetGamePeer::PEER_DIRECT);
}

// The host with one client (peer 1), both engines started, the host owning the table.
bool MakeSession() {
  s_pClient->Leave();
  s_pHost->Leave();
  s_pHost->m_peer.m_iPeerIDSequence = 1;
  s_pHost->m_peer.SetMaxPlayers(kSlots);
  s_pHost->m_peer.HostGame();
  CNetConnectionInfo address(0x7F000001, s_pHost->m_transport.GetHostPort());
  if (!s_pClient->m_peer.ConnectToGame(address)) {
    return false;
  }
  for (int i = 0; i < kJoinFrames && !InSession(); ++i) {
    s_pHost->Update();
    s_pClient->Update();
  }
  if (!InSession()) {
    return false;
  }
  s_pHost->m_engine.Start(&s_pHost->m_factory);
  s_pHost->m_engine.AddLocalStateObject(CStringToID("Table"), CNetStateObject::SOF_WRITE_ONLY,
                                        CNetStateObject::SOF_READ_ONLY, 1);
  s_pClient->m_engine.Start(&s_pClient->m_factory);
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool s_bReady = SetUpOnce();
  if (!s_bReady) {
    std::abort();
  }
  if (size < 1 || size > kMaxPacket + 1) {
    return 0;
  }
  if (!InSession() && !MakeSession()) {
    return 0;
  }
  SConsole& target = (data[0] & 1) != 0 ? *s_pClient : *s_pHost;
  const u32 handle = &target == s_pClient ? s_pClient->m_peer.GetPeerInfoByID(0)->iNetHandle
                                          : s_pHost->m_peer.GetPeerInfoByID(1)->iNetHandle;
  alignas(16) static u8 s_packet[kMaxPacket];
  std::memcpy(s_packet, data + 1, size - 1);
  CNetBuffer buffer(static_cast<const u8*>(s_packet), static_cast<u32>(size - 1));
  buffer.AddFilledSize(static_cast<u32>(size - 1));
  CNetReceiveEvent event;
  event.m_iNetHandle = handle;
  event.m_iChannel = CNetGamePeer::GAME_CHANNEL;
  event.m_pMsgBuffer = &buffer;
  target.m_peer.OnReceive(event);
  s_pHost->Update();
  s_pClient->Update();
  return 0;
}
