// Arbitrary packets as file-transfer messages, received by the host of a session over
// loopback from its client while the host has a file coming in from that client and one
// going out to it. The low bit of the first byte picks which console's state is exercised
// (0: the host receives, 1: the client receives); the rest is the packet. Whatever a packet
// says, the transfers must stay within their slots and buffers; once a transfer ended, the
// next input finds both made again.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Console/SO/SO.h"
#include "NetFileTransfer/CNetFileEvaluator.h"
#include "NetFileTransfer/CNetFileRequest.h"
#include "NetFileTransfer/CNetFileTransfer.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetMessages/CNetFileTransferMessages.h"
#include "NetStartUp.h"
#include "NetTransport/CNetAbstractionLayer.h"
#include "NetTransport/CNetBuffer.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetLink/CNetLinkFlow.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {
const u32 kMaxPacket = 2048;
const u32 kSlots = 4;
const int kJoinFrames = 20000;
const u32 kFileSize = 3000;
const u32 kType = 0xB8DEEBD8;  // "CustomHead"
const u32 kName = 0x1234;

// Files of up to 4,096 bytes into one fixed buffer.
class CFuzzEvaluator : public CNetFileEvaluator {
 public:
  CFuzzEvaluator() : CNetFileEvaluator(kType, sizeof(m_memory)) {}
  bool ValidateTransferRequest(u32, const CNetFileRequest&, u32&) override { return !m_bInUse; }
  u8* AllocateFileBuffer(u32, u32) override {
    m_bInUse = true;
    return m_memory;
  }
  void FreeFileBuffer(u32, u8* pBuffer, u32) override {
    if (pBuffer != m_memory || !m_bInUse) {
      std::abort();
    }
    m_bInUse = false;
  }
  u8 m_memory[4096];
  bool m_bInUse = false;
};

struct SConsole {
  SConsole() : m_layer(kSlots), m_transport(&m_link, &m_layer, kSlots, 8) {
    m_link.m_iHostPort = 0;
    m_transport.Init();
    m_link.RequestEnterNetMode();
    m_transport.Update(0.0f);
    m_peer.Init(&m_transport, kSlots, "Fuzz");
    m_files.Init(1, 4, &m_peer);
    m_files.RegisterFileEvaluator(&m_evaluator);
  }
  void Update() {
    m_transport.Update(1.0f / 30.0f);
    m_peer.Update();
    m_files.Update();
  }
  void CloseAll() {
    for (u32 i = 0; i < m_files.m_iMaxTransfers; ++i) {
      if (m_files.m_pTransfers[i].eStatus != CNetFileTransfer::STATUS_UNKNOWN) {
        m_files.CloseHandle(m_files.m_pTransfers[i].iHandle);
      }
    }
  }
  bool Has(CNetFileTransfer::EStatus eStatus) const {
    for (u32 i = 0; i < m_files.m_iMaxTransfers; ++i) {
      if (m_files.m_pTransfers[i].eStatus == eStatus) {
        return true;
      }
    }
    return false;
  }
  CNetLinkFlow m_link;
  CNetAbstractionLayer m_layer;
  CNetTransport m_transport;
  CNetGamePeer m_peer;
  CFuzzEvaluator m_evaluator;
  CNetFileTransfer m_files;
};

SConsole* s_pHost = nullptr;
SConsole* s_pClient = nullptr;
u8 s_file[kFileSize];

bool SetUpOnce() {
  StartToolEngine();
  MemPushHeap(CStringToID("HeapTool"));
  g_cEngineConfig.m_eMajorPlatform = MAJOR_PLATFORM_WII;
  SOSetInterface(SO_INTERFACE_LOOPBACK);
  NetCreateMemory();
  s_pHost = new SConsole;
  s_pClient = new SConsole;
  for (u32 i = 0; i < kFileSize; ++i) {
    s_file[i] = static_cast<u8>(i);
  }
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

// Each console receiving the other's file, both still under way.
bool TransfersRunning() {
  return s_pHost->Has(CNetFileTransfer::STATUS_RECEIVING) && s_pClient->Has(CNetFileTransfer::STATUS_RECEIVING);
}

bool MakeSession() {
  for (SConsole* p : {s_pClient, s_pHost}) {
    if (p->m_peer.GetConnStatus() == CNetGamePeer::DISCONNECTING) {
      p->m_peer.ReleaseConnection();
    } else if (p->m_peer.GetConnStatus() >= CNetGamePeer::CONNECTING) {
      p->m_peer.Disconnect(CNetGamePeer::REASON_ERROR, true);
    }
  }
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
  return InSession();
}

bool StartTransfers() {
  s_pHost->CloseAll();
  s_pClient->CloseAll();
  // Paused senders keep both files under way.
  s_pHost->m_files.m_bPauseSending = true;
  s_pClient->m_files.m_bPauseSending = true;
  CNetFileRequest toClient(kType, kName, 512, kFileSize);
  CNetFileRequest toHost(kType, kName, 512, kFileSize);
  if (s_pHost->m_files.SendFileTo(1, toClient, s_file) == CNetFileTransfer::INVALID_HANDLE ||
      s_pClient->m_files.SendFileTo(0, toHost, s_file) == CNetFileTransfer::INVALID_HANDLE) {
    return false;
  }
  for (int i = 0; i < kJoinFrames && !TransfersRunning(); ++i) {
    s_pHost->Update();
    s_pClient->Update();
  }
  return TransfersRunning();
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
  if (!TransfersRunning() && !StartTransfers()) {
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
  // The paused senders do not run; every slot stays inside its own buffer.
  for (SConsole* p : {s_pHost, s_pClient}) {
    for (u32 i = 0; i < p->m_files.m_iMaxTransfers; ++i) {
      const CNetFileTransfer::TransferSlot& slot = p->m_files.m_pTransfers[i];
      if (slot.pBuffMem != nullptr && slot.buffer.GetFilledSize() > slot.iBuffMemSize) {
        std::abort();
      }
    }
  }
  s_pHost->Update();
  s_pClient->Update();
  return 0;
}
