// Chunk headers: the one-unit header in front of every chunk of a heap area.
#pragma once

#include "Console/Types.h"

#if defined(VORN_ASAN)
#include <sanitizer/asan_interface.h>
#endif

// The unit of allocation; a chunk's length counts its header.
const u32 MEM_UNIT = 16;

const u32 MEMCHUNK_USED = 0x80000000u;
const u32 MEMCHUNK_DEAD = 0x40000000u;
const u32 MEMCHUNK_MARK = 0x20000000u;
const u32 MEMCHUNK_SIZE_MASK = 0x1FFFFFFFu;
const u32 MEMCHUNK_CHECK = 0xB562439Fu;

// Four 32-bit words. Areas lie below 4 GB of extent, so the link to the preceding
// chunk is kept as a byte distance and the owner as a heap record number.
struct MEMCHUNK_S {
  u32 m_iSize;  // length in units | used, dead and mark bits
  u32 m_pLast;  // bytes back to the physically preceding chunk; 0: none (head guard)
  u32 m_cData;  // owner of a used chunk (see MemHeapOwnerWord); 0 when free
  u32 m_iCSum;  // MEMCHUNK_CHECK - (m_iSize + m_pLast + m_cData)
};

// Under the address sanitizer free data and every header are poisoned, so a write past a
// block into the next header or into free space is caught where it happens. The allocator
// reads and writes headers only through the accessors marked MEM_HEADER_ACCESS, which the
// sanitizer does not check.
#if defined(VORN_ASAN)
#define MEM_HEADER_ACCESS __attribute__((no_sanitize_address))
#else
#define MEM_HEADER_ACCESS
#endif

inline void MemPoison(const void* p, u32 bytes) {
#if defined(VORN_ASAN)
  ASAN_POISON_MEMORY_REGION(p, bytes);
#else
  (void)p;
  (void)bytes;
#endif
}

inline void MemUnpoison(const void* p, u32 bytes) {
#if defined(VORN_ASAN)
  ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#else
  (void)p;
  (void)bytes;
#endif
}

MEM_HEADER_ACCESS inline u32 MemChunkSizeWord(const MEMCHUNK_S* c) { return c->m_iSize; }
MEM_HEADER_ACCESS inline u32 MemChunkOwnerWord(const MEMCHUNK_S* c) { return c->m_cData; }
MEM_HEADER_ACCESS inline u32 MemChunkCheckValue(const MEMCHUNK_S* c) {
  return MEMCHUNK_CHECK - (c->m_iSize + c->m_pLast + c->m_cData);
}
MEM_HEADER_ACCESS inline bool MemChunkIsValid(const MEMCHUNK_S* c) { return c->m_iCSum == MemChunkCheckValue(c); }
MEM_HEADER_ACCESS inline u32 MemChunkUnits(const MEMCHUNK_S* c) { return c->m_iSize & MEMCHUNK_SIZE_MASK; }
MEM_HEADER_ACCESS inline bool MemChunkIsUsed(const MEMCHUNK_S* c) { return (c->m_iSize & MEMCHUNK_USED) != 0; }

// Units for a request of size bytes: the data rounded up to units, plus the header.
inline u64 MemUnitsFor(u32 size) { return (static_cast<u64>(size) + MEM_UNIT - 1) / MEM_UNIT + 1; }

inline MEMCHUNK_S* MemChunkAt(void* base, uintptr_t units) {
  return reinterpret_cast<MEMCHUNK_S*>(static_cast<u8*>(base) + units * MEM_UNIT);
}
inline MEMCHUNK_S* MemChunkNext(MEMCHUNK_S* c) { return MemChunkAt(c, MemChunkUnits(c)); }
MEM_HEADER_ACCESS inline MEMCHUNK_S* MemChunkLast(MEMCHUNK_S* c) {
  return c->m_pLast == 0 ? nullptr : reinterpret_cast<MEMCHUNK_S*>(reinterpret_cast<u8*>(c) - c->m_pLast);
}
inline void* MemChunkData(MEMCHUNK_S* c) { return c + 1; }
inline MEMCHUNK_S* MemChunkFromData(void* p) { return static_cast<MEMCHUNK_S*>(p) - 1; }

// Writes all three words and the check value.
MEM_HEADER_ACCESS inline void MemSetChunk(MEMCHUNK_S* c, u32 sizeWord, const MEMCHUNK_S* last, u32 owner) {
  c->m_iSize = sizeWord;
  c->m_pLast = last == nullptr ? 0 : static_cast<u32>(reinterpret_cast<const u8*>(c) - reinterpret_cast<const u8*>(last));
  c->m_cData = owner;
  c->m_iCSum = MemChunkCheckValue(c);
  MemPoison(c, sizeof(MEMCHUNK_S));
}

MEM_HEADER_ACCESS inline void MemSetChunkSize(MEMCHUNK_S* c, u32 sizeWord) {
  c->m_iSize = sizeWord;
  c->m_iCSum = MemChunkCheckValue(c);
}

MEM_HEADER_ACCESS inline void MemSetChunkLast(MEMCHUNK_S* c, const MEMCHUNK_S* last) {
  MemSetChunk(c, c->m_iSize, last, c->m_cData);
}
