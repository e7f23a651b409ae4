// Mouth tracks: compacting a script's entries, encoding them, and walking a loaded track.
#include <cstring>

#include "Game/Code/VoiceAnim.h"
#include "System/File/ItemSwap.h"
#include "Table/Table.h"

// Filled by the loaders and shared with them; the lookups below treat null data as nothing loaded.
u8* g_pMouthAnimData = nullptr;
u32 g_uMouthAnimDataSize = 0;
u32* g_pMouthAnimShapes = nullptr;
u32 g_uNumMouthAnimShapes = 0;

namespace {
// Writes at entries[count], so the array needs one slot beyond its entries.
int Terminate(SLipSyncData* entries, int count) {
  entries[count].iFrame = -1;
  entries[count].uShape = static_cast<u32>(-1);
  return count;
}
}  // namespace

int RemoveVoiceAnimDuplicates(SLipSyncData* entries, int count) {
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    if (kept == 0 || entries[kept - 1].uShape != entries[i].uShape) {
      entries[kept++] = entries[i];
    }
  }
  return Terminate(entries, kept);
}

int RemoveVoiceAnimShortRests(SLipSyncData* entries, int count, u32 restShape) {
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    // The last entry has no successor to time it, so a final rest is kept.
    const bool shortRest = entries[i].uShape == restShape && i + 1 < count && entries[i + 1].iFrame - entries[i].iFrame <= 1;
    if (!shortRest) {
      entries[kept++] = entries[i];
    }
  }
  return Terminate(entries, kept);
}

u32 gCompileMouthTrack(SLipSyncData* entries, int count, u32 restShape, u8* out, u32 capacity) {
  count = RemoveVoiceAnimDuplicates(entries, count);
  count = RemoveVoiceAnimShortRests(entries, count, restShape);
  // Dropping a rest can bring equal shapes together: A at 0, rest at 5, A at 6 becomes A, A and
  // then one A at 0.
  count = RemoveVoiceAnimDuplicates(entries, count);
  u32 written = 0;
  auto put = [&](u32 byte) {
    if (written < capacity) {
      out[written] = static_cast<u8>(byte);
    }
    // Counts past capacity too, without storing, so the final comparison detects an overflow.
    ++written;
  };
  int previous = 0;
  for (int i = 0; i < count; ++i) {
    int delta = entries[i].iFrame - previous;
    previous = entries[i].iFrame;
    while (delta > kMouthFramesPerWait) {
      put(kMouthTrackWait);
      delta -= kMouthFramesPerWait;
    }
    // One byte carries both frames and shape: a remaining delta of 4 with shape 3 gives 43, which
    // gNextMouthChange splits with 43 / 10 and 43 % 10. The index must therefore stay below 10.
    put(entries[i].uShape + 10u * static_cast<u32>(delta));
  }
  put(kMouthTrackEnd);
  return written <= capacity ? written : 0;
}

bool gFindMouthTrack(u32 prefixId, u32 lineId, SMouthTrackCursor& cursor) {
  const CTable* index = GetAnimSyncedVoicesTable();
  CTable* character = nullptr;
  // An unknown prefix falls back to the top-level index, where the lines without a character sit.
  if (prefixId != 0 && index->TryToGetTable(prefixId, character)) {
    index = character;
  }
  int offset = 0;
  if (g_pMouthAnimData == nullptr || !index->TryToGetInteger(lineId, offset) || offset < 0 ||
      static_cast<u32>(offset) >= g_uMouthAnimDataSize) {
    return false;
  }
  cursor.uOffset = static_cast<u32>(offset);
  cursor.bEnded = false;
  return true;
}

// The frames count from the previous change, summed over wait bytes. Once this returns false,
// bEnded keeps it so until gFindMouthTrack resets the cursor.
bool gNextMouthChange(SMouthTrackCursor& cursor, int& frames, u32& shapeId) {
  frames = 0;
  while (!cursor.bEnded && g_pMouthAnimData != nullptr && cursor.uOffset < g_uMouthAnimDataSize) {
    const u8 byte = g_pMouthAnimData[cursor.uOffset++];
    if (byte == kMouthTrackEnd) {
      break;
    }
    if (byte == kMouthTrackWait) {
      frames += kMouthFramesPerWait;
      continue;
    }
    const u32 shape = byte % 10u;
    if (shape >= g_uNumMouthAnimShapes) {
      break;
    }
    frames += byte / 10;
    shapeId = LittleEndian32(reinterpret_cast<const u8*>(&g_pMouthAnimShapes[shape]));
    return true;
  }
  cursor.bEnded = true;
  return false;
}

CTable* GetAnimSyncedVoicesTable() {
  CTable& global = *CTable::s_pGlobalTable;
  CTable* table = nullptr;
  return global.TryToGetTable(kAnimSyncedVoices, table) ? table : global.AddTable(kAnimSyncedVoices);
}
