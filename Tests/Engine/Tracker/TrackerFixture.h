// The trace of a call, and a tracker over a heap of the test's own ("HeapTracked", current
// while the test runs) with a small pool of records, on the main thread.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/MemChunk.h"
#include "System/Memory/MemHeapRecords.h"
#include "System/Memory/MemTracker.h"
#include "System/Memory/Memory.h"

// What a call traces.
template <class Call>
std::string Traced(Call call) {
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  call();
  std::string text = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  return text;
}

// Records the calling thread as the main thread, once per program.
void UseThisAsMainThread();

class CTrackerTest : public ::testing::Test {
 protected:
  static constexpr u32 kHeapSize = 1u << 20;
  static constexpr u32 kRecords = 3;

  void SetUp() override;
  void TearDown() override;

  static u32 ID(const char* name) { return CStringToID(name); }
  // The record of a block, or null when it is untracked.
  static CMemTrackerBlock* Record(void* p) { return MemTrackerFromOwnerWord(MemChunkOwnerWord(MemChunkFromData(p))); }
  // Free-ring records whose chunk is the block's: its history.
  static int HistoryOf(void* p);

 private:
  void* m_pBlock = nullptr;
};
