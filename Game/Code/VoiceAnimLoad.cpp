// Loading the lip-sync data: the binary file, or the developer path's text mouth scripts.
#include <cstdio>
#include <cstring>

#include "Container/TextFile.h"
#include "Game/Code/VoiceAnim.h"
#include "Script/ScriptFile.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/ItemSwap.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Table/TableItems.h"
#include "Table/TableTextLoader.h"

namespace {
const char kBinaryFile[] = "Animations/Mouth/lipsync.vqb";
const char kSourceFile[] = "Shell/AnimSyncedVoices.vqs";
const u32 kHeapTemp = SYSID("HeapTemp");
const u32 kMouthAnimData = SYSID("MouthAnimData");
const u32 kMouthAnimShapes = SYSID("MouthAnimShapes");
const u32 kLinesWithoutCharacter = 0xA0EAE833;
const u32 kCommonLines = 0x8115FB31;
const u32 kPrefixLists[] = {0xE7A95D72, 0x2A044F08};
const u32 kSourceDataSize = 0x40000;
const u32 kSourceShapeRoom = 16;

u32 HeapDroneAnims() { return SYSID("HeapDroneAnims"); }

// Takes ownership of the blobs a binary script hands over. The first blob under each of the two
// known names goes into the mouth globals, to be released by FreeVoiceAnimData; a repeat or an
// unknown name is freed at once so that it does not leak.
class CMouthBlobs : public CScriptBlobReceiver {
 public:
  void TakeBlob(u32 iName, void* pData, u32 uSize) override {
    // The null test relies on FreeVoiceAnimData having run before the load: with an old pointer
    // still set, the new data would be freed and the old kept.
    if (iName == kMouthAnimData && g_pMouthAnimData == nullptr) {
      g_pMouthAnimData = static_cast<u8*>(pData);
      g_uMouthAnimDataSize = uSize;
    } else if (iName == kMouthAnimShapes && g_pMouthAnimShapes == nullptr) {
      g_pMouthAnimShapes = static_cast<u32*>(pData);
      // Each shape entry is a 4-byte ID, so a blob of 40 bytes gives 10 shapes.
      g_uNumMouthAnimShapes = uSize / 4;
    } else if (pData != nullptr) {
      MemFree(pData);
    }
  }
};

// Walks the index recursively: an integer item is one track's offset, a nested table holds the
// tracks of one prefix, and items of other types are not counted.
int CountTracks(const CTable& table) {
  int count = 0;
  for (const CTableItem* item = table.m_pItemListHead; item != nullptr; item = item->GetNextItem()) {
    if (item->GetType() == CTable::ms_iTypeID) {
      count += CountTracks(*static_cast<const CTable*>(item));
    } else if (item->GetType() == CTableInteger::ms_iTypeID) {
      ++count;
    }
  }
  return count;
}

// The developer path's compile state: the data buffer and the shape names seen so far.
struct SSourceCompile {
  u32 uUsed = 0;
  u32 aShapeNames[kMaxMouthShapes] = {};
};
// Points at a local of LoadVoiceAnimScriptsFromSource and is set only while that function runs;
// ShapeIndex, CompileLines and LoadVoiceAnimScript need it.
SSourceCompile* s_pCompile = nullptr;

// Returns the shape's position in the table, adding a new name at the end. The search starts at 1
// because entry 0 is reserved: the first name seen gets index 1 and raises the count to 2, and
// meeting it again returns 1.
u32 ShapeIndex(u32 name) {
  for (u32 i = 1; i < g_uNumMouthAnimShapes; ++i) {
    if (s_pCompile->aShapeNames[i] == name) {
      return i;
    }
  }
  SysAssert(g_uNumMouthAnimShapes < kMaxMouthShapes, "LoadVoiceAnimScript - more than %u mouth shapes!\n", kMaxMouthShapes);
  const u32 index = g_uNumMouthAnimShapes++;
  s_pCompile->aShapeNames[index] = name;
  // Stored in little-endian order because gNextMouthChange decodes the table that way; the search
  // above compares the native copy in aShapeNames.
  PutLittleEndian32(reinterpret_cast<u8*>(&g_pMouthAnimShapes[index]), name);
  return index;
}

// The lines of one list, each compiled from dir/name; a line whose script fails leaves the index.
void CompileLines(const CTable& lines, CTable& index, const char* prefix) {
  for (int i = 0; i < lines.m_iNumItems; ++i) {
    const char* line = lines.GetStringByIndex(i, true);
    char dir[128];
    char name[128];
    if (prefix == nullptr) {
      std::snprintf(dir, sizeof dir, "Animations/Mouth/");
      std::snprintf(name, sizeof name, "%s", line);
    } else {
      std::snprintf(dir, sizeof dir, "Animations/Mouth/%s/", prefix);
      std::snprintf(name, sizeof name, "%s_%s", prefix, line);
    }
    // The key is the bare line, so one line ID finds the matching track in each character's table.
    // With prefix "a" and line "b" the script is Animations/Mouth/a/a_b.txt and the key is the ID
    // of "b".
    const u32 id = RememberCStringToID(line);
    // The offset must be taken before the script is compiled, because LoadVoiceAnimScript moves
    // uUsed past the new track.
    index.AddInteger(id, static_cast<int>(s_pCompile->uUsed));
    if (!LoadVoiceAnimScript(dir, name)) {
      index.Delete(id);
    }
  }
}
}  // namespace

void FreeVoiceAnimData() {
  if (g_pMouthAnimData != nullptr) {
    MemFree(g_pMouthAnimData);
  }
  if (g_pMouthAnimShapes != nullptr) {
    MemFree(g_pMouthAnimShapes);
  }
  g_pMouthAnimData = nullptr;
  g_uMouthAnimDataSize = 0;
  g_pMouthAnimShapes = nullptr;
  g_uNumMouthAnimShapes = 0;
}

bool LoadVoiceAnimScriptsFromBinary() {
  FreeVoiceAnimData();
  CMouthBlobs blobs;
  if (!LoadScriptBinaryWithBlobs(kBinaryFile, kHeapTemp, HeapDroneAnims(), blobs)) {
    return false;
  }
  SysAssert(g_pMouthAnimData != nullptr && g_pMouthAnimShapes != nullptr,
            "LoadVoiceAnimScriptsFromBinary - %s holds no mouth tracks or no mouth shapes!\n", kBinaryFile);
  SysMessage("Read %s: %d mouth tracks, %u mouth shapes\n", kBinaryFile, CountTracks(*GetAnimSyncedVoicesTable()),
             g_uNumMouthAnimShapes);
  return true;
}

bool LoadVoiceAnimScript(const char* dir, const char* name) {
  SysAssert(s_pCompile != nullptr, "LoadVoiceAnimScript - no compile running!\n");
  char path[256];
  std::snprintf(path, sizeof path, "%s%s.txt", dir, name);
  CTextFile file;
  if (!file.Open(path)) {
    SysWarning("LoadVoiceAnimScript - %s could not be opened\n", path);
    return false;
  }
  // One slot more than the entry limit, for the end marker that gCompileMouthTrack writes behind
  // the last entry.
  static SLipSyncData s_aEntries[kMaxMouthScriptEntries + 1];
  int count = 0;
  bool ok = true;
  for (;;) {
    int length = 0;
    const char* text = nullptr;
    int token = file.ReadNextToken(length, text);
    if (token == TOK_EOF) {
      break;
    }
    if (token == '#') {  // "#" and a number: a line number, skipped
      file.ReadNextToken(length, text);
      continue;
    }
    int frame = 0;
    // The tests run left to right and read tokens as they go, so the frame must be converted
    // before the next ReadNextToken replaces text and length.
    if (token != TOK_INT || length >= CTokenFile::kMaxValueTokenLength || !CTokenFile::GetIntValue(length, text, frame) || file.ReadNextToken(length, text) != ',' ||
        file.ReadNextToken(length, text) != TOK_NAME) {
      SysWarning("LoadVoiceAnimScript - %s line %d is not \"frame, shape\"\n", path, file.GetLineNumber());
      ok = false;
      break;
    }
    u32 shape = 0;
    if (gReadRawSysID(text, length, shape) != RAW_SYSID_OK) {
      shape = PStringToID(length, text);
    }
    SysAssert(count < kMaxMouthScriptEntries, "LoadVoiceAnimScript - %s has more than %d entries!\n", path,
              kMaxMouthScriptEntries);
    // Equal frames pass; a falling one would give the encoder a negative wait, which its bytes
    // cannot express.
    SysAssert(count == 0 || frame >= s_aEntries[count - 1].iFrame, "LoadVoiceAnimScript - %s: frame %d goes back!\n", path,
              frame);
    s_aEntries[count].iFrame = frame;
    s_aEntries[count].uShape = ShapeIndex(shape);
    ++count;
  }
  file.Close();
  // Even an empty script yields an end byte, so a result of 0 means only that the track did not
  // fit.
  const u32 written = gCompileMouthTrack(s_aEntries, count, ShapeIndex(kMouthRestShape), g_pMouthAnimData + s_pCompile->uUsed,
                                         kSourceDataSize - s_pCompile->uUsed);
  SysAssert(written != 0, "LoadVoiceAnimScript - the mouth data buffer is full at %s!\n", path);
  s_pCompile->uUsed += written;
  return ok;
}

// Needs a running compile and the common line list still in the global table; a missing or empty
// list returns false before a table for the prefix is added.
bool LoadCharVoiceAnimScripts(const char* prefix) {
  CTable* common = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(kCommonLines, common) || common->m_iNumItems == 0) {
    return false;
  }
  CTable* index = GetAnimSyncedVoicesTable()->AddTable(RememberCStringToID(prefix));
  SysAssert(index != nullptr, "LoadCharVoiceAnimScripts - no table for %s!\n", prefix);
  CompileLines(*common, *index, prefix);
  return true;
}

bool LoadVoiceAnimScriptsFromSource() {
  FreeVoiceAnimData();
  SSourceCompile compile;
  s_pCompile = &compile;
  MemPushHeap(HeapDroneAnims());
  g_pMouthAnimData = static_cast<u8*>(MemMalloc(kSourceDataSize));
  g_pMouthAnimShapes = static_cast<u32*>(MemMalloc(kSourceShapeRoom * 4));
  MemPopHeap();
  std::memset(g_pMouthAnimShapes, 0, kSourceShapeRoom * 4);  // entry 0 names no shape
  g_uNumMouthAnimShapes = 1;
  CTable& global = *CTable::s_pGlobalTable;
  SysAssert(CTableTextLoader().LoadFromFile(kSourceFile, global, true), "LoadVoiceAnimScriptsFromSource - %s could not be loaded!\n",
            kSourceFile);
  CTable* index = GetAnimSyncedVoicesTable();
  CTable* lines = nullptr;
  if (global.TryToGetTable(kLinesWithoutCharacter, lines)) {
    CompileLines(*lines, *index, nullptr);
    global.Delete(kLinesWithoutCharacter);
  }
  CTable* common = nullptr;
  if (global.TryToGetTable(kCommonLines, common)) {
    for (int i = 0; i < common->m_iNumItems; ++i) {
      SysAssert(common->GetItemByIndex(i)->GetType() == CTableString::ms_iTypeID,
                "LoadVoiceAnimScriptsFromSource - the common line list holds a non-string!\n");
    }
  }
  for (u32 listId : kPrefixLists) {
    CTable* prefixes = nullptr;
    for (int i = 0; global.TryToGetTable(listId, prefixes) && i < prefixes->m_iNumItems; ++i) {
      LoadCharVoiceAnimScripts(prefixes->GetStringByIndex(i, true));
    }
  }
  // There is room for the padding byte: uUsed never exceeds 0x40000, which is even, so an odd
  // value is at most 0x3FFFF.
  if (compile.uUsed % 2 != 0) {
    g_pMouthAnimData[compile.uUsed++] = 0;
  }
  g_uMouthAnimDataSize = compile.uUsed;
  // Gives back the unused part of the buffer; with no tracks it still asks for 1 byte, never 0.
  g_pMouthAnimData = static_cast<u8*>(MemRealloc(g_pMouthAnimData, compile.uUsed > 0 ? compile.uUsed : 1));
  // The compile state dies with this call, so the pointer to it must not outlive it.
  s_pCompile = nullptr;
  SysMessage("Compiled %s: %d mouth tracks, %u mouth shapes\n", kSourceFile, CountTracks(*index), g_uNumMouthAnimShapes);
  return true;
}
