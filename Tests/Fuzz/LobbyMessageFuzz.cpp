// Arbitrary bytes as a lobby message from a peer. The first byte picks which of messages 45 to
// 53 they are read as (bytes with another id at their head do not read). A message that reads
// writes back as many bytes as it read: a blueprint message the very bytes (a relay), the
// others a form that reads back to itself (a flag as 0 or 1). The tables a blueprint message
// keeps are decoded as the lobby decodes them; nothing may stop the program or read outside
// the input.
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
  if (!message->WriteToBuffer(out) || out.GetFilledSize() != read) {
    std::abort();
  }
  CNetBuffer back(reinterpret_cast<const u8*>(outWords.data()), read);
  back.AddFilledSize(read);
  std::vector<u32> againWords(kMaxInput / 4 + 1, 0);
  CNetBuffer again(reinterpret_cast<u8*>(againWords.data()), kMaxInput);
  if (tables > 0 && std::memcmp(outWords.data(), bytes, read) != 0) {
    std::abort();
  }
  if (tables == 0 && (!message->CreateFromBuffer(back) || !message->WriteToBuffer(again) ||
                      std::memcmp(outWords.data(), againWords.data(), read) != 0)) {
    std::abort();
  }
  if (message == &room) {
    kept = room.m_pBPData;
    keptSize = room.m_iBPDataSize;
  } else if (message == &dealer) {
    kept = dealer.m_pBPData;
    keptSize = dealer.m_iBPDataSize;
  } else if (message == &player) {
    kept = player.m_pDataIn;
    keptSize = player.m_iDataSize;
  }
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
