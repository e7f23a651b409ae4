/*
 * Checks how a table travels through a network buffer: a count word, then zero pad bytes, then the
 * table's image. The tests write into one shared static buffer and read back from the same memory,
 * so a test must write before it reads. They cover the empty table, alignment after an odd offset,
 * and tables that are refused for lack of room, missing data or damage.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// Aligned to 4, so an offset in the buffer has the same alignment as its address.
alignas(4) u8 s_aBuffer[512];

// The whole array is the capacity, but only size bytes count as received, which lets a test cut
// the data short.
CNetBuffer Reader(u32 size) {
  CNetBuffer reader(static_cast<const u8*>(s_aBuffer), sizeof s_aBuffer);
  reader.AddFilledSize(size);
  return reader;
}

void Fill(CTable& table) {
  table.AddInteger(CStringToID("Players"), 4);
  table.AddString(CStringToID("Name"), "Friday game");
  table.AddTable(CStringToID("Rules"))->AddBoolean(CStringToID("Limit"), true);
}

TEST(NetBufferTable, AnEmptyTableIsFourZeroBytes) {
  // The 0xAA fill shows that the zeros were really written and not just found there.
  std::memset(s_aBuffer, 0xAA, sizeof s_aBuffer);
  CNetBuffer writer(s_aBuffer, sizeof s_aBuffer);
  CTable empty;
  writer << empty;
  ASSERT_EQ(writer.GetFilledSize(), 4u);
  EXPECT_EQ(s_aBuffer[0] | s_aBuffer[1] | s_aBuffer[2] | s_aBuffer[3], 0);

  CNetBuffer reader = Reader(4);
  CTable table;
  table.AddInteger(CStringToID("Old"), 1);
  reader >> table;
  EXPECT_FALSE(reader.m_bReadError);
  EXPECT_EQ(table.m_iNumItems, 0) << "the target is emptied";
}

TEST(NetBufferTable, ATableReadsBackAfterItsPad) {
  std::memset(s_aBuffer, 0xAA, sizeof s_aBuffer);
  CNetBuffer writer(s_aBuffer, sizeof s_aBuffer);
  writer << static_cast<u8>(7);  // the count word at offset 1 leaves 3 pad bytes
  CTable sent;
  Fill(sent);
  writer << sent << static_cast<u32>(0x12345678);
  ASSERT_FALSE(writer.m_bWriteError);
  // The count is put together by hand from offsets 1 to 4. It covers the pad and the image, so its
  // remainder by 4 is the pad: the image starts at offset 8 instead of 5.
  const u32 n = (s_aBuffer[1] << 24) | (s_aBuffer[2] << 16) | (s_aBuffer[3] << 8) | s_aBuffer[4];
  EXPECT_EQ(n % 4, 3u) << "3 pad bytes and whole words of image";
  EXPECT_EQ(s_aBuffer[5] | s_aBuffer[6] | s_aBuffer[7], 0) << "pad bytes are zero, never stale memory";

  CNetBuffer reader = Reader(writer.GetFilledSize());
  u8 first = 0;
  CTable received;
  u32 after = 0;
  reader >> first >> received >> after;
  ASSERT_FALSE(reader.m_bReadError);
  EXPECT_EQ(after, 0x12345678u) << "the read moved past the whole table";
  EXPECT_EQ(received.GetInteger(CStringToID("Players"), true), 4);
  EXPECT_STREQ(received.GetString(CStringToID("Name"), true), "Friday game");
  EXPECT_TRUE(received.GetTable(CStringToID("Rules"), true)->GetBoolean(CStringToID("Limit"), true));
}

TEST(NetBufferTable, TablesThatDoNotFitOrLieAreRefused) {
  CTable sent;
  Fill(sent);
  {
    // The table needs more than 16 bytes. Not even its count may remain, or a reader would find a
    // count with no table behind it.
    CNetBuffer small(s_aBuffer, 16);
    small << sent;
    EXPECT_TRUE(small.m_bWriteError);
    EXPECT_EQ(small.GetFilledSize(), 0u) << "nothing is written";
  }
  // The two cases below share this image. The damaging one has to come second, because it changes
  // the bytes for good.
  CNetBuffer writer(s_aBuffer, sizeof s_aBuffer);
  writer << sent;
  const u32 size = writer.GetFilledSize();
  {
    CNetBuffer reader = Reader(size - 4);  // the count claims more than there is
    CTable received;
    reader >> received;
    EXPECT_TRUE(reader.m_bReadError);
    EXPECT_EQ(received.m_iNumItems, 0);
  }
  {
    s_aBuffer[size - 5] ^= 0x40;  // damage the image: the checksum fails
    CNetBuffer reader = Reader(size);
    CTable received;
    reader >> received;
    EXPECT_TRUE(reader.m_bReadError);
    EXPECT_EQ(received.m_iNumItems, 0);
    EXPECT_EQ(reader.GetUnreadSize(), 0u) << "the table's bytes are skipped";
  }
}

}  // namespace
