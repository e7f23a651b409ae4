// The heap dumps: what they list and that they check the headers they pass.
#include <string>

#include "MemoryTestFixture.h"
#include "System/Core/SysAssert.h"

namespace {
// The search resumes one character after each match, so overlapping matches count: three line
// breaks in a row hold the two-break pattern twice.
int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

template <class Dump>
std::string Traced(Dump dump) {
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  dump();
  std::string text = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  return text;
}
}  // namespace

TEST_F(CMemoryTest, HeapContentsListTheHeapsOwnBlocks) {
  MemAliasHeap(ID("HeapTestTemp"), STRATEGY_HI_LO, ID("HeapTest"));
  void* blocks[9];
  for (void*& p : blocks) {
    p = MemMalloc(1000);
  }
  MemPushHeap(ID("HeapTestTemp"));
  // This block lies in the same area but belongs to the alias, so the dump must list nine blocks
  // and not ten.
  MemMalloc(1000);
  MemPopHeap();

  const std::string name = GetStringFromSysID(ID("HeapTest"));
  std::string text = Traced([] { MemShowHeapContents(CStringToID("HeapTest"), false); });
  EXPECT_EQ(CountOf(text, "Block at 0x"), 9);
  // 1000 bytes round up to 1008, and with the 16-byte header the block is 1024 bytes, the 0x400
  // shown.
  EXPECT_EQ(CountOf(text, "size    1K (0x00000400), heap " + name + "\n"), 9);
  EXPECT_EQ(CountOf(text, "\n\n"), 1);

  // The mark is added to the existing size word, so length and used flag are kept. With true as
  // second argument the dump leaves marked blocks out: 9 - 1 = 8.
  MemSetChunkSize(Header(blocks[4]), MemChunkSizeWord(Header(blocks[4])) | MEMCHUNK_MARK);
  text = Traced([] { MemShowHeapContents(CStringToID("HeapTest"), true); });
  EXPECT_EQ(CountOf(text, "Block at 0x"), 8);
}

TEST_F(CMemoryTest, HeapFragmentsListTheAllocationsAfterEachFragment) {
  MemMalloc(16);
  void* gap = MemMalloc(16);
  MemMalloc(16);
  MemMalloc(16);
  // The freed block has used neighbours on both sides, so it stays a fragment. The two blocks
  // after it are listed and the one before it is not.
  MemFree(gap);
  const std::string name = GetStringFromSysID(ID("HeapTest"));
  std::string text = Traced([] { MemShowHeapFragments(CStringToID("HeapTest"), true, false); });
  EXPECT_EQ(CountOf(text, "******* Dumping all allocations following a fragment in heap " + name + ". *******\n"), 1);
  EXPECT_EQ(CountOf(text, "Displaying block 1 of 2\n"), 1);
  EXPECT_EQ(CountOf(text, "Displaying block 2 of 2\n"), 1);
  EXPECT_EQ(CountOf(text, "Block at 0x"), 2);

  text = Traced([] { MemShowHeapFragments(CStringToID("HeapTest"), false, true); });
  EXPECT_EQ(CountOf(text, "******* Dumping freed blocks that cause fragmentation in heap " + name + ". *******\n"),
            1);
}

TEST_F(CMemoryTest, DumpsStopAtADamagedHeader) {
  MemMalloc(16);
  void* p = MemMalloc(16);
  MemMalloc(16);
  // Damages the middle of three blocks, so a dump gets past an intact header before it meets the
  // bad one.
  OpenHeader(Header(p))->m_iCSum ^= 1;
  EXPECT_DEATH(MemShowHeapContents(ID("HeapTest"), false), "CMemory : Corrupt memory block header!");
  EXPECT_DEATH(MemShowHeapFragments(ID("HeapTest"), true, true), "CMemory : Corrupt memory block header!");
}
