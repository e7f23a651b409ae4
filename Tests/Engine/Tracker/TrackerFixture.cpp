/*
 * Sets up the heap and tracker that the tracker tests share. SetUp builds a heap on an aligned
 * block, makes it current and starts recording; TearDown undoes this in reverse order, freeing the
 * block last because the heap lives in it. HistoryOf counts a chunk's entries in the printed
 * history.
 */
#include "TrackerFixture.h"

#include <cstdlib>

#include "Support/EngineTestEnvironment.h"
#include "System/Core/ThreadMutex.h"

VORN_ENGINE_TEST_ENVIRONMENT();

void UseThisAsMainThread() {
  // An id that is already set stays, so repeated calls are harmless.
  if (CThreadManager::s_uMainThreadID == 0) {
    CThreadManager::SetMainThreadID();
  }
}

void CTrackerTest::SetUp() {
  UseThisAsMainThread();
  m_pBlock = std::aligned_alloc(4096, kHeapSize);
  MemCreateHeap(ID("HeapTracked"), STRATEGY_LO_HI, m_pBlock, kHeapSize);
  MemPushHeap(ID("HeapTracked"));
  MemEnableTracker(kRecords);
}

void CTrackerTest::TearDown() {
  MemDisableTracker();
  MemPopHeap();
  MemFreeHeap(ID("HeapTracked"));
  std::free(m_pBlock);
}

int CTrackerTest::HistoryOf(void* p) {
  MEMCHUNK_S* chunk = MemChunkFromData(p);
  const std::string text = Traced([chunk] { MemShowTrackerHistory(chunk, chunk + 1, false); });
  int count = 0;
  for (size_t at = text.find("Displaying block"); at != std::string::npos; at = text.find("Displaying block", at + 1)) {
    ++count;
  }
  return count;
}
