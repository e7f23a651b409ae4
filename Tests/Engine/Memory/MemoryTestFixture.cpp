/*
 * Gives each test a freshly reset allocator and keeps every block handed to a heap in m_aBlocks,
 * so that TearDown can return them once no heap record refers to them.
 */
#include "MemoryTestFixture.h"

#include <cstdlib>

void CMemoryTest::SetUp() {
  MemInitSystem();
  CreateHeap("HeapTest", STRATEGY_LO_HI);
}

void CMemoryTest::TearDown() {
  MemRouteOperatorNew(false);
  MemInitSystem();
  for (int i = 0; i < m_iNumBlocks; ++i) {
    std::free(m_aBlocks[i]);
  }
}

void CMemoryTest::CreateHeap(const char* name, u32 strategy, u32 size) {
  ASSERT_LT(m_iNumBlocks, kMaxBlocks);
  const u32 kAlign = 4096;
  // aligned_alloc wants a size that is a multiple of the alignment, so 1000 would become 4096. The
  // heap is still given the size asked for.
  void* block = std::aligned_alloc(kAlign, (size + kAlign - 1) / kAlign * kAlign);
  m_aBlocks[m_iNumBlocks++] = block;
  MemCreateHeap(ID(name), strategy, block, size);
}

MEMHEAP_S* CMemoryTest::Heap(const char* name) {
  // The lock covers the lookup alone; callers read the record after it is released.
  CMemLock lock;
  MEMHEAP_S* heap = MemFindHeap(ID(name));
  EXPECT_NE(heap, nullptr) << name;
  return heap;
}

void CMemoryTest::ExpectEmpty(const char* name) {
  SCOPED_TRACE(name);
  EXPECT_EQ(Heap(name)->m_iUsedBlocks, 0);
  EXPECT_EQ(Heap(name)->m_iUsedMemory, 0u);
  for (int side : {MEMSIDE_LOWER, MEMSIDE_UPPER}) {
    const MEMSTAT_S& s = Side(name, side);
    EXPECT_EQ(s.m_iUsedBlocks, 0) << "side " << side;
    EXPECT_EQ(s.m_iUsedMemory, 0u) << "side " << side;
    EXPECT_EQ(s.m_iFreeBlocks, 0) << "side " << side;
    EXPECT_EQ(s.m_iFreeMemory, 0u) << "side " << side;
  }
}
