// 32-bit name ids (SysIDs), the SysID string table and run-time unique ids.
#pragma once

#include "Console/Types.h"
#include "System/Core/SysIDTables.h"

// The CRC-32 register over length characters of the name, case-folded, without the final
// complement: the SysID before a value below 0x10000 is lifted.
constexpr u32 gSysIDHash(const char* name, int length) {
  u32 c = 0xFFFFFFFFu;
  for (int i = 0; i < length; ++i) {
    c = (c >> 8) ^ s_aCRC32Table[(c ^ s_aAnsiLowerCaseTable[static_cast<u8>(name[i])]) & 0xFF];
  }
  return c;
}
// A hash below 0x10000 (the unique ids' range) takes one more step; no name is left there.
constexpr u32 gLiftSysID(u32 c) { return c < 0x10000u ? (c >> 8) ^ s_aCRC32Table[(c | 1u) & 0xFF] : c; }
constexpr int gSysIDNameLength(const char* name) {
  int length = 0;
  while (name[length] != '\0') {
    ++length;
  }
  return length;
}

template <u32 kId>
struct SConstSysID {
  static_assert(kId >= 0x10000u, "SysID of a name below 0x10000");
  static constexpr u32 value = kId;
};
// The SysID of a name the code knows, computed by the compiler (the same as CStringToID):
// SYSID("MasterState_PauseGame").
#define SYSID(name) (SConstSysID<gLiftSysID(gSysIDHash(name, gSysIDNameLength(name)))>::value)

// Name to SysID. Nothing is remembered by the NoRemember forms.
u32 NoRememberCStringToID(const char* name);
u32 NoRememberPStringToID(int length, const char* name);
u32 CStringToID(const char* name);
// ids[i] = the SysID of format printed with first + i, for i below count; the format takes
// one int. Nothing is remembered.
void IndexedCStringToIDs(u32* ids, int count, const char* format, int first);
u32 PStringToID(int length, const char* name);
// Also registers the name as a static string (it must live for the whole run).
u32 ConstCStringToID(const char* name);
// The string table keeps a copy of the name; the table must exist.
u32 RememberCStringToID(const char* name);
u32 RememberPStringToID(int length, const char* name);

class CSysIdStringTable;
// Creates the table once and registers the engine's heap names.
void InitSysIDStringTable();
// Null until InitSysIDStringTable has run.
CSysIdStringTable* GetSysIDStringTable();
// The remembered name of id, or "SYSID_%08X" in one of 8 rotating buffers. Never null.
const char* GetStringFromSysID(u32 id);

// The raw form of an id without a name, as GetStringFromSysID prints it: "SYSID_" (any case)
// and eight hexadecimal digits.
enum ERawSysID { RAW_SYSID_NONE, RAW_SYSID_OK, RAW_SYSID_BAD_DIGITS, RAW_SYSID_TOO_LOW };
// RAW_SYSID_NONE for a text without the prefix; RAW_SYSID_OK with the id in id; a raw form
// with other than eight digits is bad; no name has an id below 0x10000.
ERawSysID gReadRawSysID(const char* text, int length, u32& id);

// Standard CRC-32 (zlib's); 0 for length 0.
u32 CalculateCRC32(const void* data, int length);

// Unique ids 0xF800 to 0xFFFF. An exhausted pool and a double free are fatal;
// freeing an id outside the range does nothing.
void InitUniqueSysIDPool();
u32 AllocUniqueSysID();
void FreeUniqueSysID(u32 id);
