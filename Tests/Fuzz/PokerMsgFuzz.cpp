// Arbitrary bytes as one of the poker messages: the first byte picks the id, the rest are
// its fields. Whatever reads must hold enumerations inside their values and write back as
// many bytes as it read.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Game/Code/AI/PokerNetMessages.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetSessionFuzzSupport.h"

namespace {
const u32 kMaxPacket = 64;
const u32 kIDs[] = {29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 43, 44};

void CheckFields(const CNetMessage& message) {
  if (message.m_iMsgID == NETMSG_POKER_ADD_EXTERNAL_EVENT) {
    const s32 kind = static_cast<const CNetMsg_PokerAddExternalEvent&>(message).m_eventType;
    if (kind < 0 || kind >= MAX_NUDGES_STATES) {
      std::abort();
    }
  }
  if (message.m_iMsgID == NETMSG_POKER_PLAYER_DECISION || message.m_iMsgID == NETMSG_POKER_ACK_DECISION) {
    const s32 decision = message.m_iMsgID == NETMSG_POKER_PLAYER_DECISION
                             ? static_cast<const CNetMsg_PokerPlayerDecision&>(message).m_eDecision
                             : static_cast<const CNetMsg_PokerAckDecision&>(message).m_eDecision;
    if (decision < 0 || decision >= MAX_PLAYER_DECISIONS) {
      std::abort();
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool s_bReady = (netfuzz::StartNetwork(), true);
  (void)s_bReady;
  if (size < 1 || size + 3 > kMaxPacket) {
    return 0;
  }
  const u32 id = kIDs[data[0] % (sizeof(kIDs) / sizeof(kIDs[0]))];
  alignas(16) u8 packet[kMaxPacket] = {0, 0, 0, static_cast<u8>(id)};
  std::memcpy(packet + 4, data + 1, size - 1);
  CNetBuffer in(static_cast<const u8*>(packet), static_cast<u32>(size + 3));
  in.AddFilledSize(static_cast<u32>(size + 3));
  CNetMsgRegistry& registry = CNetMsgRegistry::Get();
  CNetMessage* pMessage = registry.CreateMessageFromBuffer(in);
  if (pMessage == nullptr) {
    return 0;
  }
  CheckFields(*pMessage);
  alignas(16) u8 out[kMaxPacket];
  CNetBuffer written(out, sizeof(out));
  if (!pMessage->WriteToBuffer(written) || written.GetFilledSize() + in.GetUnreadSize() != in.GetFilledSize()) {
    std::abort();
  }
  registry.FreeMessageObject(pMessage);
  return 0;
}
