// Arbitrary bytes as a replicated update of a poker table and of a player: the first four
// bytes are the groups of the update, the rest their fields. A refused update may leave the
// groups applied before it, never a field outside its arrays.
#include <cstdint>
#include <cstring>
#include <memory>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "NetTransport/CNetBuffer.h"
#include "TableFuzzSupport.h"

namespace {
const int kPlayers = 6;

struct STestTable {
  STestTable() : m_Game(&m_Session) {
    for (int i = 0; i < kPlayers; ++i) {
      m_Players[i] = std::make_unique<CPokerPlayer>(i);
      m_Session.m_PlayerList[i] = m_Players[i].get();
      m_Game.AddExistingPlayer(m_Players[i].get(), i);
    }
    m_Session.m_MaxSessionPlayers = kPlayers;
  }
  CPokerSession m_Session;
  CPokerGame m_Game;
  std::unique_ptr<CPokerPlayer> m_Players[kPlayers];
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  table_fuzz::StartEngine();
  if (size < 4 || size > 8192) {
    return 0;
  }
  alignas(16) static u8 s_aData[8192];
  std::memcpy(s_aData, data + 4, size - 4);
  u32 groups;
  std::memcpy(&groups, data, 4);

  static STestTable* s_pTable = new STestTable;
  for (int object = 0; object < 2; ++object) {
    CNetBuffer buffer(static_cast<const u8*>(s_aData), static_cast<u32>(size - 4));
    buffer.AddFilledSize(static_cast<u32>(size - 4));
    CNetStateObject& target =
        object == 0 ? static_cast<CNetStateObject&>(s_pTable->m_Game) : *s_pTable->m_Players[0];
    target.m_readFlags = groups;
    target.Deserialize(buffer);
    alignas(16) static u8 s_aOut[65536];
    CNetBuffer out(s_aOut, sizeof s_aOut);
    target.m_writeFlags = groups;
    target.Serialize(out);
  }
  return 0;
}
