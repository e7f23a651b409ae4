// Multi-byte items of data files, which are little-endian: read into the machine's order, and stored.
#pragma once

#include "Console/Types.h"

// Items of 2 and 4 bytes are converted in place (nothing changes on a little-endian machine),
// items of 1 byte are left; other sizes are left with the trace "Skipping swap of unhandled
// size %d\n".
void SwapItemsFromLittleEndian(void* data, u32 size, u32 count);

// The little-endian 32-bit value at bytes.
inline u32 LittleEndian32(const u8* bytes) {
  return static_cast<u32>(bytes[0]) | static_cast<u32>(bytes[1]) << 8 | static_cast<u32>(bytes[2]) << 16 |
         static_cast<u32>(bytes[3]) << 24;
}

// Stores value at bytes as a little-endian 32-bit value.
inline void PutLittleEndian32(u8* bytes, u32 value) {
  bytes[0] = static_cast<u8>(value);
  bytes[1] = static_cast<u8>(value >> 8);
  bytes[2] = static_cast<u8>(value >> 16);
  bytes[3] = static_cast<u8>(value >> 24);
}

// The big-endian 32-bit value at bytes (the outer words of save files), and storing one.
inline u32 BigEndian32(const u8* bytes) {
  return static_cast<u32>(bytes[0]) << 24 | static_cast<u32>(bytes[1]) << 16 | static_cast<u32>(bytes[2]) << 8 |
         static_cast<u32>(bytes[3]);
}

inline void PutBigEndian32(u8* bytes, u32 value) {
  bytes[0] = static_cast<u8>(value >> 24);
  bytes[1] = static_cast<u8>(value >> 16);
  bytes[2] = static_cast<u8>(value >> 8);
  bytes[3] = static_cast<u8>(value);
}
