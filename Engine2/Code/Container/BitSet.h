// A fixed array of bits on the current heap. Bit n is mask 0x80 >> (n & 7) of byte n >> 3.
#pragma once

#include "Console/Types.h"

class CBitSet {
 public:
  // No storage: m_pData null, length 0, until an owner gives it some.
  CBitSet() : m_pData(nullptr), m_Length(0) {}
  // Allocates (length + 7) / 8 bytes, all clear.
  explicit CBitSet(u32 length);
  ~CBitSet();
  CBitSet(const CBitSet&) = delete;
  CBitSet& operator=(const CBitSet&) = delete;

  // Indices must be below m_Length.
  void Set(u32 bit);
  void Clear(u32 bit);
  bool Test(u32 bit) const;
  void ClearAll();

  u8* m_pData;
  u32 m_Length;  // bits
};
