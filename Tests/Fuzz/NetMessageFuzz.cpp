// Arbitrary bytes received as a message packet: the registry makes the message its id names
// and lets it read itself; whatever reads is written out again. Short, unknown or malformed
// packets must be dropped, never read or write out of bounds. The first byte picks one of
// the registered ids for the rest of the input as well, so every message class is reached.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "NetMessages/CNetMessage.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

namespace {
const u32 kHeapSize = 64u << 20;
const u32 kMaxPacket = 4096;

std::vector<u32> s_registeredIDs;

bool SetUpOnce() {
  MemInitSystem();
  const u32 heap = CStringToID("HeapFuzz");
  MemCreateHeap(heap, STRATEGY_LO_HI, std::aligned_alloc(4096, kHeapSize), kHeapSize);
  MemAliasHeap(CStringToID("HeapTemp"), STRATEGY_TEMP, heap);
  MemPushHeap(heap);
  g_cEngineConfig.m_eMajorPlatform = MAJOR_PLATFORM_WII;
  CNetMsgRegistry& registry = CNetMsgRegistry::Get();
  registry.InitMessagePools();
  for (u32 id = 0; id < CNetMsgRegistry::MAX_REGISTERED_MESSAGES; ++id) {
    if (registry.IsMessageRegistered(id)) {
      s_registeredIDs.push_back(id);
    }
  }
  return true;
}

void ReceiveAndWriteBack(const u8* pPacket, u32 size) {
  alignas(16) static u8 s_packet[kMaxPacket];
  alignas(16) static u8 s_out[kMaxPacket];
  std::memcpy(s_packet, pPacket, size);
  CNetBuffer in(static_cast<const u8*>(s_packet), size);
  in.AddFilledSize(size);
  CNetMsgRegistry& registry = CNetMsgRegistry::Get();
  CNetMessage* pMessage = registry.CreateMessageFromBuffer(in);
  if (pMessage == nullptr) {
    return;
  }
  CNetBuffer out(s_out, sizeof(s_out));
  pMessage->WriteToBuffer(out);
  registry.FreeMessageObject(pMessage);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool s_bReady = SetUpOnce();
  (void)s_bReady;
  if (size > kMaxPacket) {
    return 0;
  }
  ReceiveAndWriteBack(data, static_cast<u32>(size));
  if (size >= 1 && size + 3 <= kMaxPacket) {
    const u32 id = s_registeredIDs[data[0] % s_registeredIDs.size()];
    u8 packet[kMaxPacket];
    packet[0] = static_cast<u8>(id >> 24);
    packet[1] = static_cast<u8>(id >> 16);
    packet[2] = static_cast<u8>(id >> 8);
    packet[3] = static_cast<u8>(id);
    std::memcpy(packet + 4, data + 1, size - 1);
    ReceiveAndWriteBack(packet, static_cast<u32>(size + 3));
  }
  return 0;
}
