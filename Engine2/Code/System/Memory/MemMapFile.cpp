// Symbol map files: loading, relocation to the running program and look-up by address.
#include "System/Memory/MemMapFile.h"

#include <cstdio>
#include <cstring>

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/File.h"
#include "System/Memory/Memory.h"
#include "System/Platform/AppHooks.h"

extern "C" {
// The addresses of these two words and of IsMapFileLoaded are compared with their addresses in the
// map to measure how far each section moved.
int g_iFixupDataSymbol = 0x5EC71011;
int g_iFixupSbssSymbol;
}

namespace {
const u32 kRecordBytes = 12;
const u32 kNumSections = 3;
const u32 kSectionShift = 28;
// The low 28 bits of a record's second word hold the size and the top 4 the section, so 0x20000040
// means section 2 and 0x40 bytes.
const u32 kSizeMask = (1u << kSectionShift) - 1;

MEMSYMBOL_S* s_aMapFileSymbolArray = nullptr;
s32 s_iMapFileSymbolCount = 0;
char* s_pMapFileStringTable = nullptr;
s32 s_iMapFileStringTotal = 0;
u8 s_bMapFileAvailable = 0;
// "Unknown (0x" and up to 16 digits: room for a 64-bit address.
char s_aUnknownText[32];

// Assembling the value byte by byte gives the same result on either byte order and needs no
// alignment of p.
u32 Le32(const u8* p) {
  return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
         static_cast<u32>(p[3]) << 24;
}

const char* SymbolName(const MEMSYMBOL_S& symbol) { return s_pMapFileStringTable + symbol.m_uName; }

// Splits the raw records into symbols; false when one is out of order, names no string or
// has no such section.
bool DecodeSymbols(const u8* raw, u32 count, u32 stringTotal, MEMSYMBOL_S* out) {
  for (u32 i = 0; i < count; ++i, raw += kRecordBytes) {
    const u32 sizeWord = Le32(raw + 4);
    out[i].m_uSymbolAddr = Le32(raw);
    out[i].m_uSymbolSize = sizeWord & kSizeMask;
    out[i].m_uSection = sizeWord >> kSectionShift;
    out[i].m_uName = Le32(raw + 8);
    // The section later indexes the correction table and the name offset the string block, so both
    // are bounded here. The order check serves the search, which steps by address; equal addresses
    // are allowed.
    if (out[i].m_uSection >= kNumSections || out[i].m_uName >= stringTotal ||
        (i > 0 && out[i].m_uSymbolAddr < out[i - 1].m_uSymbolAddr)) {
      return false;
    }
  }
  return true;
}

// Reads the open file into the map; false (nothing kept) when it is empty or malformed.
bool ReadMapFile(CFile* file, const char* name) {
  const u32 length = file->GetLength();
  u8 countBytes[4];
  if (length == 0) {
    return false;
  }
  if (length < 4 || file->Read(countBytes, 4, 1) != 1) {
    SysWarning("LoadMapFile - ERROR! Map file %s is too short!\n", name);
    return false;
  }
  const u32 count = Le32(countBytes);
  // The product needs 64 bits: 0x15555556 records take 0x100000008 bytes, which would wrap to 8 in
  // 32 bits and pass the length test below.
  const u64 symbolBytes = static_cast<u64>(count) * kRecordBytes;
  if (symbolBytes + 4 > length) {
    SysWarning("LoadMapFile - ERROR! Map file %s is too short for %u symbols!\n", name, count);
    return false;
  }
  // Whatever follows the records is the string block; the file stores no length for it.
  const u32 stringTotal = static_cast<u32>(length - (symbolBytes + 4));
  u8* raw = static_cast<u8*>(MemMalloc(static_cast<u32>(symbolBytes)));
  MEMSYMBOL_S* symbols = static_cast<MEMSYMBOL_S*>(MemMalloc(count * static_cast<u32>(sizeof(MEMSYMBOL_S))));
  // The extra byte holds a terminator, so a last name that the file leaves unterminated still ends
  // inside the buffer.
  char* strings = static_cast<char*>(MemMalloc(stringTotal + 1));
  const bool read = (count == 0 || file->Read(raw, static_cast<u32>(symbolBytes), 1) == 1) &&
                    (stringTotal == 0 || file->Read(strings, stringTotal, 1) == 1);
  const bool valid = read && DecodeSymbols(raw, count, stringTotal, symbols);
  MemFree(raw);
  if (!valid) {
    SysWarning("LoadMapFile - ERROR! Map file %s is damaged!\n", name);
    MemFree(symbols);
    MemFree(strings);
    return false;
  }
  strings[stringTotal] = '\0';
  // The globals are set only after everything has been read and checked, so a failed load leaves
  // the empty state made by UnloadMapFile.
  s_aMapFileSymbolArray = symbols;
  s_iMapFileSymbolCount = static_cast<s32>(count);
  s_pMapFileStringTable = strings;
  s_iMapFileStringTotal = static_cast<s32>(stringTotal);
  return true;
}
}  // namespace

extern "C" bool IsMapFileLoaded() { return s_bMapFileAvailable != 0; }

const char* MapFileName() {
  static char s_aName[128];
  const int length = std::snprintf(s_aName, sizeof(s_aName), "%s_%s%s.sym", AppGetName(), "wii", "_f");
  // snprintf returns the length the full text needs, so a result of 128 or more means the name was
  // cut short.
  SysAssert(length >= 0 && length < static_cast<int>(sizeof(s_aName)), "LoadMapFile - map file name too long!\n");
  return s_aName;
}

bool LoadMapFile() {
  // Any earlier map is dropped first, so a failed reload ends with no map and not with the old
  // one.
  UnloadMapFile();
  const char* name = MapFileName();
  CFile file;
  if (!file.Open(name, "rb")) {
    return false;
  }
  // The symbols and strings are charged to HeapDebug, which must exist by now. The pop runs
  // whether or not the read succeeded, keeping the thread's heap stack balanced.
  MemPushHeap(SYSID("HeapDebug"));
  const bool loaded = ReadMapFile(&file, name);
  MemPopHeap();
  file.Close();
  if (!loaded) {
    return false;
  }
  // Relocation comes before the flag, so IsMapFileLoaded does not report addresses that are still
  // the file's own.
  FixupMapFileSymbols();
  s_bMapFileAvailable = 1;
  return true;
}

void UnloadMapFile() {
  MemFree(s_aMapFileSymbolArray);
  MemFree(s_pMapFileStringTable);
  s_aMapFileSymbolArray = nullptr;
  s_pMapFileStringTable = nullptr;
  s_iMapFileSymbolCount = 0;
  s_iMapFileStringTotal = 0;
  s_bMapFileAvailable = 0;
}

void FixupMapFileSymbols() {
  const char* const anchorNames[kNumSections] = {"IsMapFileLoaded", "g_iFixupDataSymbol", "g_iFixupSbssSymbol"};
  const uintptr_t real[kNumSections] = {reinterpret_cast<uintptr_t>(&IsMapFileLoaded),
                                        reinterpret_cast<uintptr_t>(&g_iFixupDataSymbol),
                                        reinterpret_cast<uintptr_t>(&g_iFixupSbssSymbol)};
  const MEMSYMBOL_S* anchors[kNumSections] = {};
  int found = 0;
  for (s32 i = 0; i < s_iMapFileSymbolCount && found < static_cast<int>(kNumSections); ++i) {
    for (u32 a = 0; a < kNumSections; ++a) {
      // The first symbol with an anchor's name wins; later duplicates are ignored.
      if (anchors[a] == nullptr && std::strcmp(SymbolName(s_aMapFileSymbolArray[i]), anchorNames[a]) == 0) {
        anchors[a] = &s_aMapFileSymbolArray[i];
        ++found;
      }
    }
  }
  // Without the code anchor nothing can be corrected. When it already matches, the map is taken as
  // relocated, which also makes a second call leave the addresses alone.
  if (anchors[0] == nullptr || anchors[0]->m_uSymbolAddr == real[0]) {
    return;
  }
  // Full-width corrections; a section without its anchor moves with the code.
  uintptr_t correction[kNumSections];
  for (u32 a = 0; a < kNumSections; ++a) {
    // The subtraction may wrap, and the unsigned addition below wraps back. An anchor listed at
    // 0x8000 and found at 0x9000 gives 0x1000; one found at 0x7000 still moves its symbols down by
    // 0x1000.
    correction[a] = anchors[a] != nullptr ? real[a] - anchors[a]->m_uSymbolAddr : correction[0];
  }
  for (s32 i = 0; i < s_iMapFileSymbolCount; ++i) {
    s_aMapFileSymbolArray[i].m_uSymbolAddr += correction[s_aMapFileSymbolArray[i].m_uSection];
  }
}

const char* SearchMapFileForSymbol(const void* address) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(address);
  const s32 count = s_iMapFileSymbolCount;
  // The search starts in the middle and halves its step down to 1, then walks singly. With 9
  // symbols it starts at index 4 with step 2, so an address in the last symbol is reached through
  // 6, 7 and 8.
  s32 index = (count - 1) / 2;
  s32 step = (count - 1) / 4 > 0 ? (count - 1) / 4 : 1;
  while (count > 0 && index >= 0 && index <= count - 1) {
    const MEMSYMBOL_S& symbol = s_aMapFileSymbolArray[index];
    if (a >= symbol.m_uSymbolAddr && a - symbol.m_uSymbolAddr < symbol.m_uSymbolSize) {
      return SymbolName(symbol);
    }
    const bool below = a < symbol.m_uSymbolAddr;
    // The address lies past this symbol's end but before the next one's start, or past the last
    // symbol, so it belongs to no symbol.
    if (!below && (index == count - 1 || a < s_aMapFileSymbolArray[index + 1].m_uSymbolAddr)) {
      break;
    }
    // Stepping below the first symbol makes the index negative and ends the loop; an empty map
    // never enters it.
    index += below ? -step : step;
    step = step >= 2 ? step / 2 : 1;
  }
  const int length = std::snprintf(s_aUnknownText, sizeof(s_aUnknownText), "%s (0x%08llX)", "Unknown",
                                   static_cast<unsigned long long>(a));
  SysAssert(length >= 0 && length < static_cast<int>(sizeof(s_aUnknownText)),
            "SearchMapFileForSymbol - text too long!\n");
  return s_aUnknownText;
}
