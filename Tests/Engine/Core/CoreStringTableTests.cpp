/*
 * Tests a table that packs strings one after another into fixed-size buffers and returns pointers
 * to the stored copies. The constructor takes the buffer size and the largest number of buffers;
 * later buffers come from HeapOverflow when extra memory is on. A refused string gives null and is
 * not fatal. Most cases use 64-byte buffers, so the exact point where a string stops fitting can
 * be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Support/EngineTestEnvironment.h"
#include "System/Core/CoreStringTable.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

namespace {
const int kBufferSize = 64;

std::string Letters(int length) { return std::string(static_cast<size_t>(length), 'x'); }

const char* Add(CCoreStringTable& table, const std::string& s) {
  return table.AddPString(s.c_str(), static_cast<int>(s.size()));
}
}  // namespace

TEST(CoreStringTable, StoresCopiesBackToBack) {
  CCoreStringTable table(kBufferSize, 1);
  const char source[] = "hello";
  const char* first = table.AddCString(source);
  // Only the first 5 characters are taken, and the table adds the NUL itself. "hello" fills 6
  // bytes, so the second string starts at first + 6.
  const char* second = table.AddPString("world and more", 5);
  ASSERT_NE(nullptr, first);
  ASSERT_NE(nullptr, second);
  EXPECT_STREQ("hello", first);
  EXPECT_STREQ("world", second);
  EXPECT_EQ(first + 6, second);
  EXPECT_TRUE(table.IsWithinTable(first));
  EXPECT_TRUE(table.IsWithinTable(second));
  EXPECT_FALSE(table.IsWithinTable(source));
}

TEST(CoreStringTable, EmptyStringIsNotStored) {
  CCoreStringTable table(kBufferSize, 1);
  EXPECT_EQ(nullptr, table.AddPString("abc", 0));
  EXPECT_EQ(nullptr, table.AddCString(""));
  EXPECT_EQ(nullptr, table.GetFirstString(nullptr));
}

TEST(CoreStringTable, LastFittingLengthOnASingleBuffer) {
  // A string fits while it leaves room for its NUL, the end mark and one spare byte.
  struct SCase {
    int m_iBefore;  // length of a string stored first (0: none)
    int m_iLength;
    bool m_bFits;
  };
  // A string of n characters needs n + 3 free bytes. In an empty buffer 61 fits and 62 does not.
  // After a 3-letter string, which uses 4 bytes with its NUL, the limit drops to 57.
  const SCase cases[] = {
      {0, kBufferSize - 3, true},
      {0, kBufferSize - 2, false},
      {3, kBufferSize - 3 - 4, true},
      {3, kBufferSize - 3 - 4 + 1, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_iBefore * 1000 + c.m_iLength);
    CCoreStringTable table(kBufferSize, 1);
    if (c.m_iBefore > 0) {
      ASSERT_NE(nullptr, Add(table, Letters(c.m_iBefore)));
    }
    EXPECT_EQ(c.m_bFits, Add(table, Letters(c.m_iLength)) != nullptr);
  }
}

TEST(CoreStringTable, FullBufferMovesToTheNextFromHeapOverflow) {
  CScopedExtraMemory extra(true);
  CCoreStringTable table(kBufferSize, 2);
  const char* first = Add(table, "abc");
  u32 overflowFree = MemGetHeapFreeMemory(CStringToID("HeapOverflow"));
  // 58 letters are one too many beside "abc", so they open the second buffer and use 59 of its 64
  // bytes. The 5 bytes left refuse 10 letters, which would need 13, but take 1 letter, which needs
  // 4.
  const char* second = Add(table, Letters(kBufferSize - 3 - 4 + 1));
  ASSERT_NE(nullptr, second);
  EXPECT_LT(MemGetHeapFreeMemory(CStringToID("HeapOverflow")), overflowFree);
  EXPECT_NE(first + 4, second);
  EXPECT_TRUE(table.IsWithinTable(second));
  EXPECT_EQ(nullptr, Add(table, Letters(10)));
  EXPECT_NE(nullptr, Add(table, Letters(1)));
}

TEST(CoreStringTable, StringLongerThanABufferIsRefusedWithoutUsingOne) {
  CScopedExtraMemory extra(true);
  CCoreStringTable table(kBufferSize, 2);
  // 62 letters would not fit even in an empty buffer, so moving on to the next would only waste
  // the current one. "a" and "b" lying 2 bytes apart shows that both still go into the same
  // buffer.
  EXPECT_EQ(nullptr, Add(table, Letters(kBufferSize - 2)));
  EXPECT_EQ(nullptr, Add(table, Letters(1000)));
  const char* a = Add(table, "a");
  EXPECT_EQ(a + 2, Add(table, "b"));
}

TEST(CoreStringTable, IterationGivesEveryStringWithItsLengthAcrossBuffers) {
  CScopedExtraMemory extra(true);
  CCoreStringTable table(kBufferSize, 3);
  // The first buffer takes "one", "three" and the 50 letters, 61 bytes in all. "four" opens the
  // second, and the 58 letters no longer fit behind it, so they open the third, where "z" still
  // fits. The walk must cross both gaps.
  const std::string strings[] = {"one", "three", Letters(50), "four", Letters(58), "z"};
  for (const std::string& s : strings) {
    ASSERT_NE(nullptr, Add(table, s)) << s;
  }
  int length = -1;
  const char* s = table.GetFirstString(&length);
  for (const std::string& expected : strings) {
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(expected, s);
    EXPECT_EQ(static_cast<int>(expected.size()), length);
    s = table.GetNextString(&length);
  }
  EXPECT_EQ(nullptr, s);
  EXPECT_STREQ("one", table.GetFirstString(nullptr));
}

TEST(CoreStringTable, TwoByteTableHoldsNothing) {
  CCoreStringTable table(2, 1);
  // Even one character needs 4 bytes, so a 2-byte buffer refuses it, and the walk must cope with a
  // table that holds nothing.
  EXPECT_EQ(nullptr, table.AddCString("a"));
  EXPECT_EQ(nullptr, table.GetFirstString(nullptr));
}

TEST(CoreStringTable, GlobalTablesWithoutExtraMemory) {
  ASSERT_TRUE(CCoreStringTable::Instantiate());
  ASSERT_NE(nullptr, CCoreStringTable::g_pGlobalStringTable);
  ASSERT_NE(nullptr, CCoreStringTable::g_pDebugStringTable);
  // Without extra memory the debug table exists but refuses this name, so callers can use the
  // pointer without a check yet must expect null from an add.
  EXPECT_EQ(nullptr, CCoreStringTable::g_pDebugStringTable->AddCString("debug name"));
  CCoreStringTable* global = CCoreStringTable::g_pGlobalStringTable;
  EXPECT_TRUE(CCoreStringTable::Instantiate());
  EXPECT_EQ(global, CCoreStringTable::g_pGlobalStringTable);
}

TEST(CoreStringTable, NegativeLengthIsFatal) {
  CCoreStringTable table(kBufferSize, 1);
  EXPECT_DEATH(table.AddPString("abc", -1), "Negative length");
}
