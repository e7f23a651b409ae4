// The binary table stream: the image layout, writing into a full buffer, the header checks,
// and the disc reader's stops on images that are broken inside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/StreamImage.h"
#include "Support/TableCompare.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysAssert.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Table/TableItems.h"
#include "Table/TableMemoryStream.h"

namespace {
u32 ID(const char* pName) { return TableTestID(pName); }

// The image of the table's top-level items, in a buffer of the given words.
std::vector<u32> Save(const CTable& cTable, size_t uWords = 1024) {
  // The buffer starts larger than the image. Close returns the address after the last word
  // written, and the resize below cuts the buffer there, so tests can compare whole vectors.
  std::vector<u32> buffer(uWords);
  CTableMemoryStream cStream;
  EXPECT_TRUE(cStream.Open(buffer.data(), buffer.data() + buffer.size(), true));
  for (const CTableItem* pItem = cTable.m_pItemListHead; pItem != nullptr; pItem = pItem->GetNextItem()) {
    EXPECT_TRUE(cStream.SaveItem(pItem));
  }
  buffer.resize(static_cast<size_t>(cStream.Close() - buffer.data()));
  return buffer;
}

// Every top-level item of the image, read with the disc reader.
bool Load(std::vector<u32>& image, CTable& cTable) {
  // Returns false only when the header is refused, before any item is read. A fault further inside
  // stops the program in LoadItem, which the death tests use.
  CTableMemoryStream cStream;
  if (!cStream.Open(image.data(), image.data() + image.size(), false)) {
    return false;
  }
  // LoadItem returns the name of the item it read and 0 at the end, so an item named 0 would end
  // this loop.
  while (cStream.LoadItem(cTable) != 0) {
  }
  cStream.Close();
  return true;
}

TEST(CTableMemoryStreamTest, TheImagesOfThePart) {
  CTable cEmpty;
  std::vector<u32> empty = Save(cEmpty);
  EXPECT_EQ(empty, MakeImage({0})) << "16 bytes: the header and a type word of EOF";

  CTable cTable;
  cTable.AddTable(ID("t"))->AddInteger(ID("a"), 1);
  std::vector<u32> image = Save(cTable);
  ASSERT_EQ(image.size() * 4, 28u);
  // The type word holds one code in each four bits, from the top down: 2 opens the named table, 5
  // is an integer, 1 closes the table and 0 ends the image. With the header of three words that
  // makes 7 words, or 28 bytes.
  EXPECT_EQ(image, MakeImage({0x25100000, ID("t"), ID("a"), 1}));

  CTable cEight;
  const char* const kNames[] = {"i0", "i1", "i2", "i3", "i4", "i5", "i6", "i7"};
  for (int i = 0; i < 8; ++i) {
    cEight.AddInteger(ID(kNames[i]), i * 1000 - 3);
  }
  std::vector<u32> eight = Save(cEight);
  // The 21 words are 3 for the header, 1 full type word, 8 * 2 for names and values, and 1 more
  // type word that holds only the end code.
  EXPECT_EQ(eight.size() * 4, 84u) << "eight codes fill a type word; the end code needs a new one";
  EXPECT_EQ(eight[3], 0x55555555u);
  EXPECT_EQ(eight.back(), 0u);

  CTable cList;
  CTable* pList = cList.AddTable(ID("list"));
  pList->AddStringToTail("ab");
  pList->AddStringToTail("");
  // "ab" and its NUL take three bytes, filled up to one word. The empty string still takes a whole
  // word of zeros.
  EXPECT_EQ(Save(cList), MakeImage({TypeWord({3, 9, 9, 1}), ID("list"), 'a' | 'b' << 8, 0}))
      << "array elements have no names; strings end with a NUL and zeros to the word";
}

TEST(CTableMemoryStreamTest, EveryItemClassReadsBackEqual) {
  CTable cTable;
  cTable.AddSysID(ID("s"), ID("Idle"));
  cTable.AddInteger(ID("i"), -7);
  cTable.AddFloat(ID("f"), -0.0f);
  cTable.AddVec3f(ID("v3"), 1.0f, -2.5f, 3.25f);
  cTable.AddVec4f(ID("v4"), 1.0f, 2.0f, 3.0f, 4.0f);
  cTable.AddString(ID("str"), "four");
  // Both halves matter here. If the low word were widened with its sign, the ones would overwrite
  // the high word and the value would change.
  cTable.AddLong(ID("l"), (s64{1} << 32) | 0x80000000);
  cTable.AddTable(ID("empty"));
  CTable* pArray = cTable.AddTable(ID("arr"));
  pArray->AddTableToTail()->AddInteger(ID("x"), 1);
  pArray->AddTableToTail()->AddIntegerToTail(2);
  pArray->AddLongToTail(-1);
  std::vector<u32> image = Save(cTable);
  CTable cRead;
  ASSERT_TRUE(Load(image, cRead));
  std::string difference;
  EXPECT_TRUE(TablesEqual(cTable, cRead, &difference)) << difference;
  // The second read goes into the filled table. Each top-level item replaces the one of its name,
  // so the table must end up equal again and not twice as long.
  ASSERT_TRUE(Load(image, cRead)) << "reading leaves the image as it was";
  EXPECT_TRUE(TablesEqual(cTable, cRead, &difference)) << difference << " (items of the same names replaced)";
}

// The whole image takes 29 words: 3 for the header, 3 type words for its 24 codes, 2 for the first
// integer, 1 for the array's name and 20 for the elements. The first integer alone makes an image
// of 6 words.
TEST(CTableMemoryStreamTest, AnItemThatDoesNotFitIsNotWrittenAtAll) {
  CTable cTable;
  cTable.AddInteger(ID("first"), 1);
  CTable* pBig = cTable.AddTable(ID("big"));
  for (int i = 0; i < 20; ++i) {
    pBig->AddIntegerToTail(i);
  }
  const std::vector<u32> whole = Save(cTable);
  const std::vector<u32> firstOnly = MakeImage({TypeWord({5}), ID("first"), 1});
  // Every buffer size from the smallest image up: the image always stays valid and inside the
  // buffer, and holds exactly the items that fit.
  for (size_t uWords = 4; uWords <= whole.size() + 1; ++uWords) {
    // One word more than the stream is told about, with a known pattern, shows a write past the
    // end.
    std::vector<u32> buffer(uWords + 1, 0xDEADBEEF);
    CTableMemoryStream cStream;
    ASSERT_TRUE(cStream.Open(buffer.data(), buffer.data() + uWords, true));
    const bool bFirst = cStream.SaveItem(cTable.m_pItemListHead);
    // The array can run out of room after part of it has been written, so the stream must go back
    // to the state before the item; otherwise the image would keep an open array.
    const bool bBig = cStream.SaveItem(pBig);
    EXPECT_EQ(bFirst, uWords >= firstOnly.size()) << uWords;
    EXPECT_EQ(bBig, uWords >= whole.size()) << uWords;
    EXPECT_EQ(cStream.IsInError(), !bBig);
    // Runs only after a failure: the small integer is then refused too, whatever room is left.
    EXPECT_FALSE(!bBig && cStream.SaveItem(cTable.m_pItemListHead)) << "later saves fail at once";
    const u32* pEnd = cStream.Close();
    EXPECT_EQ(buffer[uWords], 0xDEADBEEF) << "nothing past the buffer, " << uWords << " words";
    buffer.resize(static_cast<size_t>(pEnd - buffer.data()));
    // Sizes 4 and 5 give the empty image, 6 to 28 the first integer alone, and 29 and 30 both
    // items.
    const std::vector<u32>& expected = bBig ? whole : (bFirst ? firstOnly : MakeImage({0}));
    EXPECT_EQ(buffer, expected) << uWords << " words";
  }
  std::vector<u32> tiny(3);
  CTableMemoryStream cStream;
  EXPECT_FALSE(cStream.Open(tiny.data(), tiny.data() + tiny.size(), true)) << "no room for the smallest image";
}

TEST(CTableMemoryStreamTest, TheHeaderMustCheckOut) {
  CTable cTable;
  cTable.AddString(ID("s"), "header");
  cTable.AddInteger(ID("n"), 3);
  const std::vector<u32> image = Save(cTable);
  // Starts at byte 8, the third header word, and flips one bit in each byte up to the end. The
  // size in bytes 0 to 3 is tested below, and so is a change to the second word.
  for (size_t uByte = 8; uByte < image.size() * 4; ++uByte) {
    std::vector<u32> changed = image;
    reinterpret_cast<u8*>(changed.data())[uByte] ^= 0x01;
    CTable cRead;
    EXPECT_FALSE(Load(changed, cRead)) << "byte " << uByte;
    EXPECT_EQ(cRead.m_iNumItems, 0);
  }
  // The image has 36 bytes. The sizes tried are 38, which is not a whole number of words, 12,
  // which is less than the smallest image, and 40, which is more than the buffer holds.
  for (u32 uSize : {image[0] + 2, 12u, image[0] + 4}) {
    std::vector<u32> changed = image;
    changed[0] = uSize;
    CTable cRead;
    EXPECT_FALSE(Load(changed, cRead)) << "size " << uSize;
  }
  std::vector<u32> longer = image;
  longer.push_back(0x12345678);
  CTable cRead;
  EXPECT_TRUE(Load(longer, cRead)) << "a buffer may be longer than its image";

  std::vector<u32> bad = MakeImage({0});
  // After a refused header the read calls report the end or fail quietly. They do not stop the
  // program, unlike LoadItem on a stream that was never opened.
  bad[1] ^= 1;
  CTableMemoryStream cStream;
  EXPECT_FALSE(cStream.Open(bad.data(), bad.data() + bad.size(), false));
  EXPECT_EQ(cStream.GetNextItemType(), ETABLESTREAMITEM_EOF);
  EXPECT_EQ(cStream.LoadItem(cRead), 0u);
  u32 iName;
  void* pAddr;
  u32 uSize;
  EXPECT_FALSE(cStream.LoadBinary(iName, pAddr, uSize));
}

TEST(CTableMemoryStreamTest, BinariesAreWrittenAsTheReadersTakeThem) {
  CTable cTable;
  cTable.AddInteger(ID("a"), 1);
  cTable.AddInteger(ID("b"), 2);
  std::vector<u32> buffer(64);
  CTableMemoryStream cStream;
  ASSERT_TRUE(cStream.Open(buffer.data(), buffer.data() + buffer.size(), true));
  ASSERT_TRUE(cStream.SaveItem(cTable.GetItemByIndex(0)));
  // A binary is stored as its name, its length in bytes and then its data, filled with zeros to
  // the word: "abcde" takes two words, but the length stays 5. A length of 0 has no data words, so
  // the address may be null.
  ASSERT_TRUE(cStream.SaveBinary(ID("blob"), "abcde", 5));
  ASSERT_TRUE(cStream.SaveBinary(ID("none"), nullptr, 0));
  ASSERT_TRUE(cStream.SaveItem(cTable.GetItemByIndex(1)));
  buffer.resize(static_cast<size_t>(cStream.Close() - buffer.data()));
  EXPECT_EQ(buffer, MakeImage({TypeWord({5, 10, 10, 5}), ID("a"), 1, ID("blob"), 5, 0x64636261, 0x65, ID("none"), 0,
                               ID("b"), 2}));

  // A binary that does not fit is not written; the image ends after the items before it.
  std::vector<u32> small(8);
  ASSERT_TRUE(cStream.Open(small.data(), small.data() + small.size(), true));
  ASSERT_TRUE(cStream.SaveItem(cTable.GetItemByIndex(0)));
  const std::string big(64, 'x');
  EXPECT_FALSE(cStream.SaveBinary(ID("big"), big.data(), static_cast<u32>(big.size())));
  EXPECT_FALSE(cStream.SaveBinary(ID("blob"), "a", 1)) << "the stream stays in error";
  small.resize(static_cast<size_t>(cStream.Close() - small.data()));
  EXPECT_EQ(small, MakeImage({TypeWord({5}), ID("a"), 1}));
}

TEST(CTableMemoryStreamTest, ReadingReplacesItemsAndReadsBinaries) {
  CTable cTarget;
  cTarget.AddFloat(ID("n"), 1.0f);
  cTarget.AddInteger(ID("other"), 2);
  std::vector<u32> number = MakeImage({TypeWord({5}), ID("n"), 9});
  ASSERT_TRUE(Load(number, cTarget));
  ASSERT_EQ(cTarget.m_iNumItems, 2);
  // The old item is removed and the new one added at the tail, so "other" moves to index 0. A
  // replaced item does not keep its place.
  EXPECT_EQ(cTarget.GetItemByIndex(1)->m_iName, ID("n")) << "the float is replaced at the end";
  EXPECT_EQ(cTarget.GetInteger(ID("n"), true), 9);

  // The readers' loop: binaries by LoadBinary, the rest by LoadItem.
  std::vector<u32> image =
      MakeImage({TypeWord({5, 10, 10, 5}), ID("a"), 1, ID("blob"), 5, 0x64636261, 0x65, ID("none"), 0, ID("b"), 2});
  CTableMemoryStream cStream;
  ASSERT_TRUE(cStream.Open(image.data(), image.data() + image.size(), false));
  u32 iName = 0;
  void* pAddr = nullptr;
  u32 uSize = 0;
  ASSERT_EQ(cStream.GetNextItemType(), ETABLESTREAMITEM_INTEGER);
  EXPECT_EQ(cStream.LoadItem(cTarget), ID("a"));
  ASSERT_EQ(cStream.GetNextItemType(), ETABLESTREAMITEM_BINARY);
  ASSERT_TRUE(cStream.LoadBinary(iName, pAddr, uSize));
  EXPECT_EQ(iName, ID("blob"));
  ASSERT_EQ(uSize, 5u);
  EXPECT_EQ(std::string(static_cast<const char*>(pAddr), 5), "abcde");
  // LoadBinary allocates the data it returns, and the caller has to free it.
  MemFree(pAddr);
  // Cleared so that the check after the empty binary can tell whether LoadBinary wrote to the
  // address.
  pAddr = nullptr;
  ASSERT_TRUE(cStream.LoadBinary(iName, pAddr, uSize));
  EXPECT_EQ(uSize, 0u);
  EXPECT_EQ(pAddr, nullptr) << "a count of 0 leaves the address";
  // The warning appears only while tracing is on. Closing with the integer "b" still unread is
  // what causes it.
  SysSetTraceEnabled(true);
  ::testing::internal::CaptureStderr();
  const u32* pEnd = cStream.Close();
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Warning, skipping data in file!"), std::string::npos);
  SysSetTraceEnabled(false);
  // Close gives the place where reading stopped, not the end of the image: the name and value of
  // "b" are the two words left.
  EXPECT_EQ(pEnd, image.data() + image.size() - 2) << "the word after the last one read";

  ASSERT_TRUE(cStream.Open(number.data(), number.data() + number.size(), false));
  // The failed call has already taken the integer's type code, so the item cannot be read with
  // LoadItem afterwards.
  EXPECT_FALSE(cStream.LoadBinary(iName, pAddr, uSize)) << "not a binary";
  EXPECT_EQ(cStream.GetNextItemType(), ETABLESTREAMITEM_EOF) << "the integer's code was consumed";
  cStream.Close();
}

TEST(CTableMemoryStreamDeathTest, TheDiscReaderStopsOnABrokenImage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // These are the images that the checked reader refuses with a plain false; the disc reader must
  // stop on each with the message listed for it.
  for (SBrokenImage& c : BrokenImages()) {
    CTable cTable;
    EXPECT_DEATH(Load(c.image, cTable), c.pMessage) << c.pWhat;
  }
}

// The death statements run in child processes, so the stream here stays usable after each of them.
// The order matters: first the calls on a closed stream, then those on one open for writing, and
// last those on one open for reading.
TEST(CTableMemoryStreamDeathTest, Misuse) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::vector<u32> buffer(16);
  CTable cTable;
  cTable.AddInteger(ID("x"), 1);
  CTableMemoryStream cStream;
  EXPECT_DEATH(cStream.SaveItem(cTable.m_pItemListHead), "Save - File not open!");
  EXPECT_DEATH(cStream.LoadItem(cTable), "LoadItem - File not open!");
  ASSERT_TRUE(cStream.Open(buffer.data(), buffer.data() + buffer.size(), true));
  EXPECT_DEATH(cStream.Open(buffer.data(), buffer.data() + buffer.size(), true), "Open - Already open!");
  EXPECT_DEATH(cStream.LoadItem(cTable), "LoadItem - File opened for write!");
  EXPECT_DEATH(cStream.GetNextItemType(), "GetNextItemType - File opened for write!");
  CTableInteger cUnnamed;
  EXPECT_DEATH(cStream.SaveItem(&cUnnamed), "Found item without name");
  CTable* pArray = cTable.AddTable(ID("arr"));
  pArray->AddIntegerToTail(1);
  pArray->AddIntegerToTail(2);
  // SetName breaks the rule that array elements have no names. The first element stays unnamed,
  // and the table is still saved as an array, as the message shows.
  pArray->GetItemByIndex(1)->SetName(ID("named"));
  EXPECT_DEATH(cStream.SaveItem(pArray), "SaveArray - Found item with name!");
  CTable* pStruct = cTable.AddTable(ID("struct"));
  pStruct->AddInteger(ID("a"), 1);
  pStruct->AddInteger(ID("b"), 2);
  // The reverse case: the second item of a table with names loses its own by getting the name 0.
  pStruct->GetItemByIndex(1)->SetName(0);
  EXPECT_DEATH(cStream.SaveItem(pStruct), "SaveTable - Found item without name!");
  // Pointers can be table items but have no form in the stream, so even a named one stops the
  // program.
  CTablePointer cPointer(ID("p"));
  EXPECT_DEATH(cStream.SaveItem(&cPointer), "Illegal data type in CTableMemoryStream::PutSingleItem");
  EXPECT_TRUE(cStream.SaveItem(nullptr)) << "a null item writes nothing";
  cStream.Close();
  std::vector<u32> image = MakeImage({0});
  ASSERT_TRUE(cStream.Open(image.data(), image.data() + image.size(), false));
  EXPECT_DEATH(cStream.SaveItem(cTable.m_pItemListHead), "Save - File opened for read!");
  // Init is for a stream that is not in use; here the stream is still open for reading.
  EXPECT_DEATH(cStream.Init(), "Init - Already initialized!");
}
}  // namespace
