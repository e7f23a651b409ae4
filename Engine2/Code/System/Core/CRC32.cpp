// The standard CRC-32 of data checksums.
#include "System/Core/SysID.h"
#include "System/Core/SysIDTables.h"

// A length of 0 gives 0, as the start value goes straight to the final inversion.
u32 CalculateCRC32(const void* data, int length) {
  u32 c = 0xFFFFFFFFu;
  const u8* bytes = static_cast<const u8*>(data);
  for (int i = 0; i < length; ++i) {
    c = (c >> 8) ^ s_aCRC32Table[(c ^ bytes[i]) & 0xFF];
  }
  return ~c;
}
