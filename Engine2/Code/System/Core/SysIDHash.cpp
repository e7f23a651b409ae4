// Name to SysID: the CRC-32 register over the case-folded name, no final complement.
#include <cstdio>

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

// Hashes exactly length characters, so name needs no NUL.
u32 NoRememberPStringToID(int length, const char* name) {
  const u32 c = gLiftSysID(gSysIDHash(name, length));
  SysAssert(c >= 0x10000u, "SysID of a name below 0x10000 (0x%08X)", c);
  return c;
}

u32 NoRememberCStringToID(const char* name) { return NoRememberPStringToID(gSysIDNameLength(name), name); }

u32 CStringToID(const char* name) { return NoRememberCStringToID(name); }

u32 PStringToID(int length, const char* name) { return NoRememberPStringToID(length, name); }

void IndexedCStringToIDs(u32* ids, int count, const char* format, int first) {
  // Holds 63 characters and the NUL; snprintf cuts a longer name, and the id is then that of the
  // cut text.
  char name[64];
  for (int i = 0; i < count; ++i) {
    // With "Slot%d", first 3 and count 2, the names are "Slot3" and "Slot4".
    std::snprintf(name, sizeof(name), format, first + i);
    ids[i] = NoRememberCStringToID(name);
  }
}
