// Binary table files: written through a host file, read from the disc into a table or the
// global table, and files put together chunk by chunk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Container/RiffFile.h"
#include "Script/ScriptFile.h"
#include "Support/DiscTestEnvironment.h"
#include "Tools/AssetWriter/RiffBytes.h"
#include "Support/StreamImage.h"
#include "Support/TableCompare.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableImage.h"
#include "System/Memory/Memory.h"
#include "Tools/TableCompiler/HostFile.h"

namespace {
// Checks binary table files in both directions: tables are written out and read back, and files
// built from raw chunks, good or damaged, are given to the loaders. A table becomes an image, the
// image a "CTAB" chunk, and the chunks go into a RIFF form of type "KYVS". LoadTableFromFile
// empties its target before reading, while LoadScriptBinary merges into the global table. That
// table outlives a test, so the tests that fill it delete their items again.
const u32 kHeapTemp = 0x50309E3C;  // "HeapTemp"

u32 ID(const char* pName) { return TableTestID(pName); }

// The image of a table as the bytes of a "CTAB" chunk.
std::string TableChunk(const CTable& cTable) {
  // Words rather than bytes, so the image is aligned and can go to RiffWords directly. The 1024
  // words are the 4096 bytes given as the limit below; a table with a larger image fails the
  // check.
  std::vector<u32> buffer(1024);
  u32 uBytes = 0;
  EXPECT_TRUE(WriteTableImage(cTable, reinterpret_cast<u8*>(buffer.data()), 4096, uBytes));
  buffer.resize(uBytes / 4);
  return RiffChunk("CTAB", RiffWords(buffer));
}

std::string KyvsFile(const std::string& chunks) { return RiffForm("RIFF", "KYVS", chunks); }

class CScriptFileTest : public CDiscTest {
 protected:
  // Writes with the writers' own steps over a host file on the disc.
  bool Write(const std::string& path, const CTable& cTable, bool bWithStrings, u32 uStreamBufferSize = 0x100000) {
    // This function returns a value, so a failed open can only be noted with EXPECT; gtest's
    // ASSERT needs a void function. The local cRiff ends with the call, and callers read the file
    // straight afterwards.
    CHostFile* pFile = new CHostFile;
    EXPECT_TRUE(pFile->Open(HostPath(path).c_str(), "wb"));
    CRiffFile cRiff;
    cRiff.Attach(pFile, false);
    return WriteScriptFile(cRiff, path.c_str(), cTable, bWithStrings, uStreamBufferSize);
  }
};

TEST_F(CScriptFileTest, AWrittenFileLoadsBackEqual) {
  CTable cTable;
  cTable.AddInteger(ID("level"), 3);
  cTable.AddString(ID("title"), "Sample [disc]");
  CTable* pScreens = cTable.AddTable(ID("screens"));
  pScreens->AddTable(ID("menu"))->AddVec3f(ID("pos"), 1.0f, 2.0f, 0.0f);
  CTable* pList = cTable.AddTable(ID("list"));
  pList->AddSysIDToTail(ID("first"));
  pList->AddFloatToTail(2.5f);
  ASSERT_TRUE(Write("t.vqb", cTable, false));
  const std::string bytes = ReadDisc("t.vqb");
  // The file is compared byte for byte with one built by hand, so an extra chunk or different
  // padding would show.
  EXPECT_EQ(bytes, KyvsFile(TableChunk(cTable))) << "one CTAB chunk and nothing else";

  CTable cRead;
  // This item is not in the file. If loading merged instead of replacing, the comparison below
  // would find it.
  cRead.AddInteger(ID("stale"), 1);
  ASSERT_TRUE(LoadTableFromFile("t.vqb", &cRead));
  std::string difference;
  EXPECT_TRUE(TablesEqual(cTable, cRead, &difference)) << difference << " (the table is emptied first)";

  ASSERT_TRUE(Write("names.vqb", cTable, true));
  const std::string named = ReadDisc("names.vqb");
  EXPECT_NE(named.find("GSTR"), std::string::npos) << "the remembered names";
  // Names have arbitrary lengths, so this shows that the chunks are padded to whole words.
  EXPECT_EQ(named.size() % 4, 0u);
  ASSERT_TRUE(LoadTableFromFile("names.vqb", &cRead));
  EXPECT_TRUE(TablesEqual(cTable, cRead, &difference)) << difference;
}

TEST_F(CScriptFileTest, WritesThatFailReportFailure) {
  CTable cTable;
  cTable.AddInteger(ID("x"), 1);
  EXPECT_FALSE(SaveTableToFile("out.vqb", &cTable, false)) << "nothing can be written to the disc";
  EXPECT_FALSE(SaveTableToFile("out.vqb", &cTable, true));
  EXPECT_FALSE(SaveScriptBinary("out.vqb", false));
  CTable* pBig = cTable.AddTable(ID("big"));
  // A hundred integers cannot fit in the 64-byte stream used below, whereas "x", added before
  // them, does.
  for (int i = 0; i < 100; ++i) {
    pBig->AddIntegerToTail(i);
  }
  cTable.AddInteger(ID("after"), 2);
  // Writing stops at the item that does not fit, so "after" is lost too although it is small. The
  // file itself stays well formed and loads with "x" alone.
  EXPECT_FALSE(Write("small.vqb", cTable, false, 64)) << "the stream held only part of the table";
  CTable cRead;
  ASSERT_TRUE(LoadTableFromFile("small.vqb", &cRead));
  EXPECT_EQ(cRead.m_iNumItems, 1) << "the items that fit";
}

TEST_F(CScriptFileTest, ChunksAreTakenInFileOrder) {
  CTable cFirst;
  cFirst.AddInteger(ID("a"), 1);
  cFirst.AddInteger(ID("both"), 1);
  CTable cSecond;
  cSecond.AddInteger(ID("both"), 2);
  cSecond.AddInteger(ID("b"), 2);
  // A binary item ends its chunk's load.
  const std::vector<u32> withBinary = PackImage({{ETABLESTREAMITEM_INTEGER, {ID("c"), 3}},
                                                 {ETABLESTREAMITEM_BINARY, {ID("blob"), 0}},
                                                 {ETABLESTREAMITEM_INTEGER, {ID("d"), 4}}});
  // The three-byte "JUNK" chunk makes the loader step over an unknown chunk and its padding. The
  // 16 in the "DSTR" string counts 13 letters and three NULs; without a length, the string would
  // end at the first NUL. The last chunk is empty, which must not fail the load.
  WriteDisc("two.vqb", KyvsFile(TableChunk(cFirst) + RiffChunk("JUNK", "xyz") + TableChunk(cSecond) +
                                RiffChunk("DSTR", std::string("DebugOnlyName\0\0\0", 16)) +
                                RiffChunk("CTAB", RiffWords(withBinary)) + RiffChunk("GSTR", "")));
  CTable cRead;
  ASSERT_TRUE(LoadTableFromFile("two.vqb", &cRead));
  EXPECT_EQ(cRead.GetInteger(ID("a"), true), 1);
  EXPECT_EQ(cRead.GetInteger(ID("both"), true), 2) << "the second chunk's value";
  EXPECT_EQ(cRead.GetInteger(ID("b"), true), 2);
  EXPECT_EQ(cRead.GetInteger(ID("c"), true), 3);
  EXPECT_FALSE(cRead.ContainsInteger(ID("d")));
  // The four are a, both, b and c: "both" is replaced rather than added twice, and d comes after
  // the binary item.
  EXPECT_EQ(cRead.m_iNumItems, 4);
  // EXPECT_STRNE also passes for a null pointer, so the test does not fix what an unknown ID
  // yields.
  EXPECT_STRNE(GetStringFromSysID(CStringToID("DebugOnlyName")), "DebugOnlyName") << "debug names are not loaded";
}

TEST_F(CScriptFileTest, NamesChunksRememberTheirStrings) {
  // The last string has no NUL inside the chunk.
  WriteDisc("names.vqb", KyvsFile(RiffChunk("GSTR", std::string("ScriptFileNameOne\0ScriptFileNameTwo", 35))));
  // The length 35 is 17 letters, a NUL and 17 letters, which leaves out the NUL that the literal
  // itself ends with. A file without any table chunk still loads.
  CTable cRead;
  ASSERT_TRUE(LoadTableFromFile("names.vqb", &cRead));
  EXPECT_STREQ(GetStringFromSysID(CStringToID("ScriptFileNameOne")), "ScriptFileNameOne");
  // An unterminated name is dropped instead of being read past the chunk. The lookup takes no
  // table, so names are kept outside of it, and this one must not be remembered by another test.
  EXPECT_STRNE(GetStringFromSysID(CStringToID("ScriptFileNameTwo")), "ScriptFileNameTwo");
}

TEST_F(CScriptFileTest, TheGlobalTableTakesTheFilesItems) {
  CTable& cGlobal = *CTable::s_pGlobalTable;
  cGlobal.AddInteger(ID("untouched"), 7);
  cGlobal.AddInteger(ID("replaced"), 1);
  CTable cFile;
  cFile.AddInteger(ID("replaced"), 2);
  cFile.AddInteger(ID("added"), 3);
  WriteDisc("g.vqb", KyvsFile(TableChunk(cFile)));
  // Only the form type differs from the good file. Loading it first shows that the refusal happens
  // before any item reaches the global table.
  WriteDisc("other.vqb", RiffForm("RIFF", "KYVZ", TableChunk(cFile)));
  EXPECT_FALSE(LoadScriptBinary("other.vqb", kHeapTemp)) << "another form";
  EXPECT_FALSE(cGlobal.ContainsInteger(ID("added")));
  ASSERT_TRUE(LoadScriptBinary("g.vqb", kHeapTemp));
  EXPECT_EQ(cGlobal.GetInteger(ID("untouched"), true), 7);
  EXPECT_EQ(cGlobal.GetInteger(ID("replaced"), true), 2);
  EXPECT_EQ(cGlobal.GetInteger(ID("added"), true), 3);
  for (const char* pName : {"untouched", "replaced", "added"}) {
    cGlobal.Delete(ID(pName));
  }
}

TEST_F(CScriptFileTest, ADamagedOrShortFileFailsNamingTheFileAndKeepsWhatCameBefore) {
  CTable cRead;
  cRead.AddInteger(ID("x"), 1);
  EXPECT_FALSE(LoadTableFromFile("missing.vqb", &cRead));
  EXPECT_EQ(cRead.m_iNumItems, 0) << "the target was emptied first";
  CTable cFile;
  cFile.AddInteger(ID("kept"), 5);
  const std::string good = TableChunk(cFile);
  std::string badSum = good;
  // Skips the 8-byte chunk header and 12 bytes of the stream. One flipped bit leaves the sizes
  // right, so only the checksum can reveal it.
  badSum[8 + 12] ^= 0x40;  // a byte of the stream after its header
  // "long.vqb" claims 0x7FFFFFF0 bytes and has four. "header.vqb" has two of a chunk header's
  // eight bytes. "cut.vqb" keeps the 12-byte form header, the first chunk, and the second one's
  // header with four bytes of data, while the form's size still counts both chunks. "short.vqb"
  // has 11 bytes, one fewer than a form header.
  const struct {
    const char* m_pName;
    std::string m_sBytes;
    const char* m_pSaid;
  } aCases[] = {
      {"long.vqb", KyvsFile(good + "CTAB" + RiffLittleEndian(0x7FFFFFF0) + "abcd"),
       "long.vqb: a table chunk runs past the end of the file."},
      {"header.vqb", KyvsFile(good + "GS"), "header.vqb: a chunk header is cut short."},
      {"cut.vqb", KyvsFile(good + good).substr(0, 12 + good.size() + 12), "cut.vqb: the file is cut short."},
      {"sum.vqb", KyvsFile(good + badSum), "sum.vqb: a table chunk fails its size or checksum."},
      {"short.vqb", std::string("RIFF\x04\0\0\0KYV", 11), "short.vqb: not a binary table file."},
  };
  // The messages compared below reach stderr as trace output, so tracing must be on while the
  // files load.
  SysSetTraceEnabled(true);
  for (const auto& c : aCases) {
    WriteDisc(c.m_pName, c.m_sBytes);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadTableFromFile(c.m_pName, &cRead)) << c.m_pName;
    EXPECT_NE(testing::internal::GetCapturedStderr().find(c.m_pSaid), std::string::npos) << c.m_pName;
    // "short.vqb" ends before its first chunk, so there is nothing to keep. For "cut.vqb" only the
    // failure and its message are checked. In the other cases "kept" cannot be left from an
    // earlier pass, as each load empties the table first.
    if (std::string(c.m_pName) != "cut.vqb" && std::string(c.m_pName) != "short.vqb") {
      EXPECT_EQ(cRead.GetInteger(ID("kept"), true), 5) << c.m_pName;
    }
  }
  SysSetTraceEnabled(false);
}
}  // namespace

namespace {
// Keeps the blobs it is handed until it is destroyed. The receiver owns that memory, so the
// destructor returns each block with MemFree, and the test can inspect the data after the load has
// finished.
class CBlobList : public CScriptBlobReceiver {
 public:
  ~CBlobList() override {
    for (auto& blob : m_Blobs) MemFree(blob.second);
  }
  void TakeBlob(u32 iName, void* pData, u32 uSize) override {
    // Both lists grow together, so one index gives a blob and its size.
    m_Blobs.push_back({iName, pData});
    m_Sizes.push_back(uSize);
  }
  std::vector<std::pair<u32, void*>> m_Blobs;
  std::vector<u32> m_Sizes;
};

TEST_F(CScriptFileTest, BinaryItemsGoToTheReceiverBesideTheTableItems) {
  CTable cTable;
  cTable.AddInteger(ID("before"), 1);
  // The sizes are given by hand and leave out the literals' closing NULs.
  const SScriptBlob blobs[] = {{ID("data"), "\x01\x02\x03", 3}, {ID("shapes"), "ABCDEFGH", 8}};
  {
    // The steps of Write are repeated here because Write passes no blobs. The enclosing block ends
    // cRiff before the file is loaded.
    CHostFile* pFile = new CHostFile;
    ASSERT_TRUE(pFile->Open(HostPath("blobs.vqb").c_str(), "wb"));
    CRiffFile cRiff;
    cRiff.Attach(pFile, false);
    ASSERT_TRUE(WriteScriptFile(cRiff, "blobs.vqb", cTable, false, 0x100000, blobs, 2));
  }
  CTable& global = *CTable::s_pGlobalTable;
  // Removes any earlier value, so the 1 found after the load must come from the file.
  global.Delete(ID("before"));
  CBlobList received;
  ASSERT_TRUE(LoadScriptBinaryWithBlobs("blobs.vqb", kHeapTemp, kHeapTemp, received));
  EXPECT_EQ(global.GetInteger(ID("before"), false), 1);
  ASSERT_EQ(received.m_Blobs.size(), 2u);
  EXPECT_EQ(received.m_Blobs[0].first, ID("data"));
  EXPECT_EQ(std::string(static_cast<const char*>(received.m_Blobs[0].second), 3), "\x01\x02\x03");
  EXPECT_EQ(received.m_Sizes[1], 8u);
  EXPECT_EQ(std::string(static_cast<const char*>(received.m_Blobs[1].second), 8), "ABCDEFGH");
  global.Delete(ID("before"));
  // The plain loader stops its chunk at the first binary item.
  CTable cRead;
  ASSERT_TRUE(LoadTableFromFile("blobs.vqb", &cRead));
  // The one item is "before", which shows that the writer puts the table's items ahead of the
  // blobs. Stopping at a blob still counts as a successful load.
  EXPECT_EQ(cRead.m_iNumItems, 1);
}
}  // namespace
