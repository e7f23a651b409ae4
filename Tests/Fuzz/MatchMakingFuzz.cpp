// Arbitrary bytes as what match-making reads from the network: a LAN query's answer (as
// received, and again behind a valid header so the session description inside is reached),
// a LAN request, and a session description read by itself. Nothing may read or write out
// of bounds or stop the program; whatever is taken must be within its limits and must
// write out again.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "MatchMaking/CNetSessionInfo.h"
#include "MatchMaking/LAN/CLANBroadcast.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {
const u32 kTitle = 0x48D6514F;
const u32 kNonce = 0x01020304;
const u32 kHeaderSize = 12;

bool SetUpOnce() {
  StartToolEngine();
  MemPushHeap(CStringToID("HeapTool"));
  g_cEngineConfig.m_eMajorPlatform = MAJOR_PLATFORM_WII;
  return true;
}

void CheckTaken(const CNetSessionInfo& session) {
  if (std::memchr(session.m_gameName, '\0', sizeof session.m_gameName) == nullptr) {
    std::abort();
  }
  alignas(4) static u8 s_out[4 * CLANBroadcast::MESSAGE_BUFFER_SIZE];
  CNetBuffer out(s_out, sizeof s_out);
  if (!session.Serialize(out)) {
    std::abort();
  }
}

void AsAnswer(const u8* pData, u32 size) {
  CNetSessionInfo session;
  if (CLANBroadcast::ParseResponse(pData, size, kTitle, kNonce, session)) {
    if (session.m_iMaxPlayers == 0 || session.m_iMaxPlayers > CLANBroadcast::MAX_ADVERTISED_PLAYERS ||
        session.m_iNumPlayers > session.m_iMaxPlayers || session.m_conInfo.m_Port == 0) {
      std::abort();
    }
    CheckTaken(session);
  } else if (session.m_iNumPlayers != 0 || session.m_gameName[0] != '\0' || session.m_cTags.m_iNumItems != 0) {
    std::abort();  // a refused answer leaves nothing behind
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool s_bReady = SetUpOnce();
  (void)s_bReady;
  if (size > CLANBroadcast::MESSAGE_BUFFER_SIZE) {
    return 0;
  }
  const u32 n = static_cast<u32>(size);
  // Exact copies, so that the sanitizers see every byte read past the input.
  u8* pExact = static_cast<u8*>(std::malloc(n + kHeaderSize + 1));
  std::memcpy(pExact, data, n);
  AsAnswer(pExact, n);
  u32 nonce = 0;
  CLANBroadcast::ParseRequest(pExact, n, kTitle, &nonce);

  CNetBuffer in(static_cast<const u8*>(pExact), n);
  in.AddFilledSize(n);
  CNetSessionInfo session;
  if (session.Deserialize(in)) {
    CheckTaken(session);
  }

  if (n + kHeaderSize <= CLANBroadcast::MESSAGE_BUFFER_SIZE) {
    const u8 header[kHeaderSize] = {0x56, 0x4C, 0x52, 0x31, 0x48, 0xD6, 0x51, 0x4F, 0x01, 0x02, 0x03, 0x04};
    std::memmove(pExact + kHeaderSize, data, n);
    std::memcpy(pExact, header, kHeaderSize);
    AsAnswer(pExact, n + kHeaderSize);
  }
  std::free(pExact);
  return 0;
}
