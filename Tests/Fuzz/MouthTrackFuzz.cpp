// Arbitrary bytes as a lip-sync file's mouth data: the first byte sets how many shapes the
// shape table holds (0 to 15), the next four the offsets of four lines' tracks, the rest are
// the data. Every track is walked to its end; nothing is read outside the data or the table.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Game/Code/VoiceAnim.h"
#include "Table/Table.h"
#include "TableFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool s_bStarted = table_fuzz::StartOnce();
  if (!s_bStarted) {
    std::abort();
  }
  if (size < 5) {
    return 0;
  }
  std::vector<u32> shapes(data[0] % 16);
  for (size_t i = 0; i < shapes.size(); ++i) shapes[i] = 0x10000u + static_cast<u32>(i);
  std::vector<u8> bytes(data + 5, data + size);
  g_pMouthAnimShapes = shapes.empty() ? nullptr : shapes.data();
  g_uNumMouthAnimShapes = static_cast<u32>(shapes.size());
  g_pMouthAnimData = bytes.empty() ? nullptr : bytes.data();
  g_uMouthAnimDataSize = static_cast<u32>(bytes.size());
  CTable* index = GetAnimSyncedVoicesTable();
  index->DeleteAllItems();
  CTable* character = index->AddTable(0x5A5A0001);
  for (u32 line = 0; line < 4; ++line) {
    character->AddInteger(0x5A5A0100 + line, static_cast<int>(data[1 + line]) - 8);
  }
  for (u32 line = 0; line < 4; ++line) {
    SMouthTrackCursor cursor;
    if (!gFindMouthTrack(0x5A5A0001, 0x5A5A0100 + line, cursor)) {
      continue;
    }
    int frames = 0;
    u32 shape = 0;
    u32 changes = 0;
    while (gNextMouthChange(cursor, frames, shape)) {
      if (++changes > g_uMouthAnimDataSize) {
        std::abort();  // a walk must end
      }
    }
  }
  g_pMouthAnimShapes = nullptr;
  g_pMouthAnimData = nullptr;
  g_uMouthAnimDataSize = g_uNumMouthAnimShapes = 0;
  return 0;
}
