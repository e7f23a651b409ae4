// Arbitrary bytes as a lobby message from a peer. The first byte picks which of messages 45 to
// 53 they are read as. A message that reads must write back exactly the bytes it read; the
// tables a blueprint message keeps are decoded as the lobby decodes them; nothing may stop
// the program or read outside the input.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Game/Code/NetPregameLobbyMessages.h"
#include "NetTransport/CNetBuffer.h"
#include "Table/Table.h"
#include "TableFuzzSupport.h"

namespace {
const u32 kMaxInput = 4096;

// The kept bytes of a blueprint message that read, or null.
void Kept(const CNetMessage& message, const u8*& data, u32& size) {
  switch (message.m_iMsgID) {
    case NETMSG_PREGAME_ROOM_BLUEPRINT:
      data = static_cast<const CNetMsg_PokerRoomBlueprint&>(message).m_pBPData;
      size = static_cast<const CNetMsg_PokerRoomBlueprint&>(message).m_iBPDataSize;
      break;
    case NETMSG_PREGAME_DEALER_BLUEPRINT:
      data = static_cast<const CNetMsg_DealerBlueprint&>(message).m_pBPData;
      size = static_cast<const CNetMsg_DealerBlueprint&>(message).m_iBPDataSize;
      break;
    case NETMSG_PREGAME_PLAYER_BLUEPRINT:
      data = static_cast<const CNetMsg_PlayerBlueprint&>(message).m_pDataIn;
      size = static_cast<const CNetMsg_PlayerBlueprint&>(message).m_iDataSize;
      break;
    default:
      break;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > kMaxInput || !table_fuzz::Started()) {
    return 0;
  }
  const u32 length = static_cast<u32>(size - 1);
  std::vector<u32> words(length / 4 + 1, 0);
  std::memcpy(words.data(), data + 1, length);
  const u8* bytes = reinterpret_cast<const u8*>(words.data());
  // Local objects: the registry's message pools are not made here.
  CNetMsg_PregamePlayerDetails details;
  CNetMsg_PokerRoomBlueprint room;
  CNetMsg_DealerBlueprint dealer;
  CNetMsg_PlayerBlueprint player;
  CNetMsg_BlueprintAck ack;
  CNetMsg_AutoStartTimer timer;
  CNetMsg_GameInformation info;
  CNetMsg_PregameDataReady ready;
  CNetMsg_RankNotify rank;
  CNetMessage* const messages[] = {&details, &room, &dealer, &player, &ack, &timer, &info, &ready, &rank};
  CNetMessage* message = messages[data[0] % 9];
  const int tables = message == &room ? 2 : (message == &dealer || message == &player ? 1 : 0);
  const u8* kept = nullptr;
  u32 keptSize = 0;
  CNetBuffer in(bytes, length);
  in.AddFilledSize(length);
  if (!message->CreateFromBuffer(in)) {
    return 0;
  }
  const u32 read = length - in.GetUnreadSize();
  std::vector<u32> outWords(kMaxInput / 4 + 1, 0);
  CNetBuffer out(reinterpret_cast<u8*>(outWords.data()), kMaxInput);
  if (!message->WriteToBuffer(out) || out.GetFilledSize() != read || std::memcmp(outWords.data(), bytes, read) != 0) {
    std::abort();
  }
  Kept(*message, kept, keptSize);
  if (tables > 0) {
    if (kept == nullptr || kept < bytes || kept + keptSize > bytes + length) {
      std::abort();
    }
    CTable first;
    CTable second;
    gReadBlueprintData(kept, keptSize, &first, tables == 2 ? &second : nullptr);
  }
  return 0;
}
