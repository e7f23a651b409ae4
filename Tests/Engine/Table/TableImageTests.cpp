// Table images in byte ranges: the writer for messages and save data, and the checked reader,
// which fails on any fault of the bytes instead of stopping the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/StreamImage.h"
#include "Support/TableCompare.h"
#include "Support/TableTestEnvironment.h"
#include "Table/Table.h"
#include "Table/TableImage.h"
#include "Table/TableMemoryStream.h"

namespace {
u32 ID(const char* pName) { return TableTestID(pName); }

// Images are kept as vectors of 32-bit words, which keeps them word-aligned, while the functions
// under test take bytes.
const u8* Bytes(const std::vector<u32>& words) { return reinterpret_cast<const u8*>(words.data()); }
u32 Length(const std::vector<u32>& words) { return static_cast<u32>(words.size() * 4); }

TEST(CTableImageTest, WrittenTablesReadBackEqual) {
  CTable cTable;
  cTable.AddInteger(ID("chips"), 1500);
  cTable.AddString(ID("name"), "Player [1]");
  cTable.AddVec4f(ID("colour"), 1.0f, 0.0f, 0.5f, 1.0f);
  CTable* pSeats = cTable.AddTable(ID("seats"));
  pSeats->AddTableToTail()->AddBoolean(ID("taken"), true);
  pSeats->AddTableToTail();
  // The buffer is filled with ones, so the size found in its first word can only come from the
  // writer.
  std::vector<u32> buffer(256, 0xFFFFFFFF);
  u32 uWritten = 0;
  ASSERT_TRUE(WriteTableImage(cTable, reinterpret_cast<u8*>(buffer.data()), Length(buffer), uWritten));
  EXPECT_EQ(uWritten, buffer[0]) << "the image's size";

  CTable cRead;
  cRead.AddInteger(ID("stale"), 1);
  u32 uUsed = 0;
  ASSERT_TRUE(ReadTableImage(Bytes(buffer), Length(buffer), cRead, uUsed));
  EXPECT_EQ(uUsed, uWritten);
  std::string difference;
  EXPECT_TRUE(TablesEqual(cTable, cRead, &difference)) << difference << " (the target is emptied first)";

  // One word less than the image needs. uWritten still has the size of the good image here; the
  // failing call below then sets it to 0.
  std::vector<u32> small(uWritten / 4 - 1);
  EXPECT_FALSE(WriteTableImage(cTable, reinterpret_cast<u8*>(small.data()), Length(small), uWritten));
  EXPECT_EQ(uWritten, 0u) << "not every item fit";
  CTable cEmpty;
  // Four words are enough for an empty table: a header of three words and one type word that holds
  // the end code.
  std::vector<u32> smallest(4);
  ASSERT_TRUE(WriteTableImage(cEmpty, reinterpret_cast<u8*>(smallest.data()), Length(smallest), uWritten));
  EXPECT_EQ(uWritten, CTableMemoryStream::kMinImageSize);
}

TEST(CTableImageTest, EveryFaultIsAReadError) {
  std::vector<SBrokenImage> cases = BrokenImages();
  // The second integer has the name 0, which a named item may not have. The good item before it
  // must not survive in the target either.
  std::vector<u32> goodThenBad = MakeImage({TypeWord({5, 5}), ID("good"), 1, 0, 2});
  cases.push_back({"a good item, then a broken one", goodThenBad, ""});
  std::vector<u32> badHeader = MakeImage({TypeWord({5}), ID("n"), 1});
  badHeader[2] ^= 0x100;
  cases.push_back({"a wrong magic", badHeader, ""});
  for (const SBrokenImage& c : cases) {
    CTable cTable;
    cTable.AddInteger(ID("before"), 1);
    // Starts at 1 so that the reset to 0 on failure can be seen.
    u32 uUsed = 1;
    EXPECT_FALSE(ReadTableImage(Bytes(c.image), Length(c.image), cTable, uUsed)) << c.pWhat;
    // Even the item that was in the table before the call is gone, so a caller must not expect its
    // old contents after a failed read.
    EXPECT_EQ(cTable.m_iNumItems, 0) << c.pWhat << ": what was read is gone";
    EXPECT_EQ(uUsed, 0u);
  }
  // The range ends before the image does.
  std::vector<u32> image = MakeImage({TypeWord({5}), ID("n"), 1});
  CTable cTable;
  u32 uUsed;
  // The image has 6 words, or 24 bytes. A range of 20 bytes is shorter than the size in the
  // header, 15 bytes are less than the smallest image, and 27 bytes still count as 6 words.
  EXPECT_FALSE(ReadTableImage(Bytes(image), Length(image) - 4, cTable, uUsed));
  EXPECT_FALSE(ReadTableImage(Bytes(image), 15, cTable, uUsed));
  EXPECT_TRUE(ReadTableImage(Bytes(image), Length(image) + 3, cTable, uUsed)) << "whole words count";
}

// An array named "longs" of n 64-bit integers.
std::vector<u32> LongArray(int n) {
  // The array item carries the name; its elements have only their two data words, and the close
  // item ends the array.
  std::vector<SPackedItem> items = {{ETABLESTREAMITEM_ARRAY, {ID("longs")}}};
  for (int i = 0; i < n; ++i) {
    items.push_back({ETABLESTREAMITEM_LONG, {0, static_cast<u32>(i)}});
  }
  items.push_back({ETABLESTREAMITEM_CLOSE, {}});
  return PackImage(items);
}

TEST(CTableImageTest, TheCheckedStreamKeepsToTheTableRules) {
  // A full pool: there are ten items for 64-bit integers.
  CTable cTable;
  u32 uUsed;
  const std::vector<u32> ten = LongArray(10);
  EXPECT_TRUE(ReadTableImage(Bytes(ten), Length(ten), cTable, uUsed));
  // Gives the ten items back to their pool. Without this the next read would fail on its first
  // element and not on the eleventh.
  cTable.DeleteAllItems();
  const std::vector<u32> eleven = LongArray(11);
  EXPECT_FALSE(ReadTableImage(Bytes(eleven), Length(eleven), cTable, uUsed)) << "the disc reader would stop";

  // A named item into a target that is an array.
  std::vector<u32> named = MakeImage({TypeWord({5}), ID("n"), 1});
  CTable cArray;
  // Adding an unnamed element makes the table an array, which cannot take the named integer of the
  // image.
  cArray.AddIntegerToTail(1);
  CTableMemoryStream cStream;
  ASSERT_TRUE(cStream.OpenChecked(named.data(), named.data() + named.size()));
  // On the checked stream a fault gives 0 and sets the error state; from then on the next type
  // reads as the end, and the target keeps its one element.
  EXPECT_EQ(cStream.LoadItem(cArray), 0u);
  EXPECT_TRUE(cStream.IsInError());
  EXPECT_EQ(cStream.GetNextItemType(), ETABLESTREAMITEM_EOF);
  cStream.Close();
  EXPECT_EQ(cArray.m_iNumItems, 1);
}
}  // namespace
