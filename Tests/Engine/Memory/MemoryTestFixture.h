// A fresh allocator per test: "HeapTest" (LO_HI, 1 MB, 4096-aligned block) is the first
// heap, so it is current on every thread. TearDown switches operator new routing off and
// resets the allocator before the blocks go back to malloc.
#pragma once

#include <gtest/gtest.h>

#include "Console/Types.h"
#include "System/Core/SysID.h"
#include "System/Memory/MemHeapRecords.h"
#include "System/Memory/Memory.h"

class CMemoryTest : public ::testing::Test {
 protected:
  static constexpr u32 kHeapSize = 1u << 20;

  void SetUp() override;
  void TearDown() override;

  // A heap of its own over a new malloc'd block.
  void CreateHeap(const char* name, u32 strategy, u32 size = kHeapSize);

  static u32 ID(const char* name) { return CStringToID(name); }
  static MEMHEAP_S* Heap(const char* name);
  static MEMAREA_S* Area(const char* name) { return Heap(name)->m_pArea; }
  static MEMCHUNK_S* Header(void* p) { return MemChunkFromData(p); }
  // A header a test may damage by hand: the sanitizer's poisoning of it is lifted.
  static MEMCHUNK_S* OpenHeader(MEMCHUNK_S* h) {
    MemUnpoison(h, sizeof(*h));
    return h;
  }
  static u32 RoverUnits(const char* name) { return MemChunkUnits(Area(name)->m_pFreeBlock); }
  static const MEMSTAT_S& Side(const char* name, int side) { return Area(name)->m_aHeapStats[side]; }
  static MEMHEAP_S* Owner(void* p) { return MemChunkOwnerHeap(Header(p)); }
  // No used blocks in the heap, no used or free counts on either side of its area.
  static void ExpectEmpty(const char* name);

 private:
  static constexpr int kMaxBlocks = 8;
  void* m_aBlocks[kMaxBlocks] = {};
  int m_iNumBlocks = 0;
};
