/*
 * Hashes a block of memory: full 32-byte blocks go through four lanes, which are then folded
 * together with the size, and the tail and a final scramble follow.
 */
#include "Console/GX/GXHash.h"

#include <cstring>

namespace {
const u64 kPrime1 = 0x9E3779B185EBCA87ull;
const u64 kPrime2 = 0xC2B2AE3D27D4EB4Full;

u64 Rotl(u64 v, int bits) { return v << bits | v >> (64 - bits); }

u64 Round(u64 lane, u64 word) { return Rotl(lane + word * kPrime2, 31) * kPrime1; }

u64 Load(const u8* p) {
  u64 v;
  // Copied, not dereferenced, because p may have any alignment.
  std::memcpy(&v, p, sizeof(v));
  return v;
}
}  // namespace

u64 GXHashBytes(const void* data, size_t size, u64 seed) {
  const u8* p = static_cast<const u8*>(data);
  const u8* const end = p + size;
  // Four independent lanes over 32-byte blocks, then the tail word by word.
  u64 lanes[4] = {seed + kPrime1 + kPrime2, seed + kPrime2, seed, seed - kPrime1};
  for (; end - p >= 32; p += 32) {
    for (int i = 0; i < 4; ++i) {
      lanes[i] = Round(lanes[i], Load(p + 8 * i));
    }
  }
  u64 h = Rotl(lanes[0], 1) + Rotl(lanes[1], 7) + Rotl(lanes[2], 12) + Rotl(lanes[3], 18) + size;
  // At most 31 bytes are left: of 45, the block loop takes 32, this one 8 and the last 5.
  for (; end - p >= 8; p += 8) {
    h = Rotl(h ^ Round(0, Load(p)), 27) * kPrime1 + kPrime2;
  }
  for (; p < end; ++p) {
    h = Rotl(h ^ (*p * kPrime1), 11) * kPrime2;
  }
  h ^= h >> 33;
  h *= kPrime2;
  h ^= h >> 29;
  h *= kPrime1;
  h ^= h >> 32;
  return h;
}
