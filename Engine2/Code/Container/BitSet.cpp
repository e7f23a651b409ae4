/*
 * Keeps the bits in one zeroed heap block that the constructor allocates and the destructor frees;
 * single-bit access asserts the index before touching its byte.
 */
#include "Container/BitSet.h"

#include <cstring>

#include "System/Core/SysAssert.h"
#include "System/Memory/Memory.h"

namespace {
// The highest bit of a byte comes first: bit 10 lies in byte 1 under mask 0x80 >> 2 = 0x20.
u8 Mask(u32 bit) { return static_cast<u8>(0x80u >> (bit & 7u)); }
}  // namespace

CBitSet::CBitSet(u32 length) : m_pData(nullptr), m_Length(length) {
  const u32 bytes = (length + 7u) / 8u;
  // A length of 0 still allocates one byte.
  m_pData = static_cast<u8*>(MemMalloc(bytes == 0 ? 1 : bytes));
  SysAssert(m_pData != nullptr, "CBitSet - out of memory for %u bits\n", length);
  std::memset(m_pData, 0, bytes);
}

CBitSet::~CBitSet() { MemFree(m_pData); }

void CBitSet::Set(u32 bit) {
  SysAssert(bit < m_Length, "CBitSet::Set - bit %u out of range\n", bit);
  m_pData[bit >> 3] |= Mask(bit);
}

void CBitSet::Clear(u32 bit) {
  SysAssert(bit < m_Length, "CBitSet::Clear - bit %u out of range\n", bit);
  m_pData[bit >> 3] &= static_cast<u8>(~Mask(bit));
}

bool CBitSet::Test(u32 bit) const {
  SysAssert(bit < m_Length, "CBitSet::Test - bit %u out of range\n", bit);
  return (m_pData[bit >> 3] & Mask(bit)) != 0;
}

void CBitSet::ClearAll() { std::memset(m_pData, 0, (m_Length + 7u) / 8u); }
