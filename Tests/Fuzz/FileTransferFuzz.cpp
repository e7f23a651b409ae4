// Arbitrary packets as file-transfer messages, received by the host of a session over
// loopback from its client while the host has a file coming in from that client and one
// going out to it. The low bit of the first byte picks which console's state is exercised
// (0: the host receives, 1: the client receives); the rest is the packet. Whatever a packet
// says, the transfers must stay within their slots and buffers; once a transfer ended, the
// next input finds both made again.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "NetFileTransfer/CNetFileEvaluator.h"
#include "NetFileTransfer/CNetFileRequest.h"
#include "NetFileTransfer/CNetFileTransfer.h"
#include "NetSessionFuzzSupport.h"

namespace {
const u32 kMaxPacket = 2048;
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

struct SConsole : netfuzz::SConsoleBase {
  SConsole() {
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
  CFuzzEvaluator m_evaluator;
  CNetFileTransfer m_files;
};

SConsole* s_pHost = nullptr;
SConsole* s_pClient = nullptr;
u8 s_file[kFileSize];

bool SetUpOnce() {
  netfuzz::StartNetwork();
  s_pHost = new SConsole;
  s_pClient = new SConsole;
  for (u32 i = 0; i < kFileSize; ++i) {
    s_file[i] = static_cast<u8>(i);
  }
  return s_pHost->m_transport.IsInNetMode() && s_pClient->m_transport.IsInNetMode();
}

bool InSession() { return netfuzz::InSession(*s_pHost, *s_pClient); }

// Each console receiving the other's file, both still under way.
bool TransfersRunning() {
  return s_pHost->Has(CNetFileTransfer::STATUS_RECEIVING) && s_pClient->Has(CNetFileTransfer::STATUS_RECEIVING);
}

bool MakeSession() { return netfuzz::MakeSession(*s_pHost, *s_pClient); }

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
  for (int i = 0; i < netfuzz::kJoinFrames && !TransfersRunning(); ++i) {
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
  netfuzz::Receive(target, *s_pHost, data + 1, static_cast<u32>(size - 1));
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
