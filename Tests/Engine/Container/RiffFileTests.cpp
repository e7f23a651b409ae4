// RIFF files: walking chunks on the disc (streamed and in memory) and writing them through a
// host file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Container/RiffFile.h"
#include "Support/DiscTestEnvironment.h"
#include "Tools/AssetWriter/RiffBytes.h"
#include "Tools/TableCompiler/HostFile.h"

namespace {
const u32 kHeapTemp = 0x50309E3C;  // "HeapTemp"

// Whether the walk reads the disc through the cache or from memory.
class CRiffFileTest : public CDiscTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The ids of the chunks that Descend finds under parent with the wanted id and form.
  std::vector<std::string> Walk(CRiffFile& cRiff, CRiffInfo* pParent, const char* pWanted) {
    std::vector<std::string> ids;
    // Descend writes the found id into m_uType, so each turn needs a fresh CRiffInfo; a reused one
    // would search only for the id found last.
    for (;;) {
      CRiffInfo cChunk;
      // A type of 0 accepts a chunk of any id.
      cChunk.m_uType = pWanted != nullptr ? IDOf(pWanted) : 0;
      if (!cRiff.Descend(&cChunk, pParent)) {
        return ids;
      }
      ids.push_back(std::string(reinterpret_cast<const char*>(&cChunk.m_uType), 4));
      // Ascend moves to the end of the chunk, past any pad byte, where the next sibling's header
      // starts. Without it the next Descend would take the chunk's data for a header.
      EXPECT_TRUE(cRiff.Ascend(&cChunk));
    }
  }
  // Packs the first character into the lowest byte, so "RIFF" becomes 0x46464952. Four characters
  // are always read, which is why shorter ids are filled with a blank.
  static u32 IDOf(const char* p) {
    return static_cast<u32>(static_cast<u8>(p[0])) | static_cast<u32>(static_cast<u8>(p[1])) << 8 |
           static_cast<u32>(static_cast<u8>(p[2])) << 16 | static_cast<u32>(static_cast<u8>(p[3])) << 24;
  }
  bool OpenOnDisc(CRiffFile& cRiff, const std::string& bytes) {
    WriteDisc("test.riff", bytes);
    return cRiff.Open("test.riff", "rb", GetParam(), kHeapTemp);
  }
};

TEST_P(CRiffFileTest, DescendFindsChunksInOrderAndSkipsOthers) {
  // The children cover the awkward cases: odd data that needs a pad byte, a nested form, and an
  // empty chunk right at the parent's end. With headers and pads they take 12 + 12 + 22 + 8 = 54
  // bytes.
  const std::string inner = RiffChunk("odd1", "abc") + RiffChunk("CTAB", "wxyz") +
                            RiffForm("LIST", "LFRM", RiffChunk("sub ", "s")) + RiffChunk("last", "");
  CRiffFile cRiff;
  ASSERT_TRUE(OpenOnDisc(cRiff, RiffForm("RIFF", "TEST", inner)));
  CRiffInfo cForm;
  cForm.m_uType = CRiffFile::kRiff;
  ASSERT_TRUE(cRiff.Descend(&cForm, nullptr));
  EXPECT_EQ(cForm.m_uRiffType, gRiffID("TEST"));
  // The size leaves out the form's own 8-byte header but counts the 4-byte form type: 4 + 54 = 58.
  EXPECT_EQ(cForm.m_uSize, 4 + inner.size());
  // Descending into a form stops after its form type, at the first child. The position is kept
  // because the walk below runs to the parent's end.
  const u32 uData = cRiff.Tell();
  EXPECT_EQ(Walk(cRiff, &cForm, nullptr), (std::vector<std::string>{"odd1", "CTAB", "LIST", "last"}))
      << "the pad byte after odd data is skipped; the parent's end stops the walk";
  ASSERT_TRUE(cRiff.Seek(static_cast<s32>(uData), 0));
  CRiffInfo cTable;
  cTable.m_uType = gRiffID("CTAB");
  // Asking for one id passes over odd1, which comes first.
  ASSERT_TRUE(cRiff.Descend(&cTable, &cForm));
  char aData[4];
  EXPECT_EQ(cRiff.Read(aData, 4), 4u);
  EXPECT_EQ(std::string(aData, 4), "wxyz");
  EXPECT_TRUE(cRiff.Ascend(&cTable));
  CRiffInfo cList;
  cList.m_uType = CRiffFile::kList;
  ASSERT_TRUE(cRiff.Descend(&cList, &cForm));
  EXPECT_EQ(Walk(cRiff, &cList, nullptr), (std::vector<std::string>{"sub "}))
      << "a parent ending exactly at its child's end";
  EXPECT_TRUE(cRiff.Close());
}

TEST_P(CRiffFileTest, DescendMatchesTheFormOfRiffChunks) {
  CRiffFile cRiff;
  // Two forms follow each other at the top level. Asking for the second form type must skip the
  // first form whole, so its child "one " is not reported.
  ASSERT_TRUE(OpenOnDisc(
      cRiff, RiffForm("RIFF", "AAAA", RiffChunk("one ", "1")) + RiffForm("RIFF", "KYVS", RiffChunk("two ", "22"))));
  CRiffInfo cForm;
  cForm.m_uType = CRiffFile::kRiff;
  cForm.m_uRiffType = gRiffID("KYVS");
  ASSERT_TRUE(cRiff.Descend(&cForm, nullptr));
  EXPECT_EQ(Walk(cRiff, &cForm, nullptr), (std::vector<std::string>{"two "}));
  // The walk has left the position at the end of the second form, so the same search now finds
  // nothing.
  cForm.m_uRiffType = gRiffID("KYVS");
  EXPECT_FALSE(cRiff.Descend(&cForm, nullptr)) << "the end of the file";
}

TEST_P(CRiffFileTest, TruncatedHeadersEndTheWalk) {
  // The three texts break off inside the id (3 bytes), inside the form type (10 bytes, of which 2
  // are form type) and inside the size field (7 of the header's 8 bytes).
  for (const std::string& bytes : {std::string("RIF"), RiffChunk("RIFF", "TE"), RiffChunk("abcd", "xy").substr(0, 7)}) {
    CRiffFile cRiff;
    ASSERT_TRUE(OpenOnDisc(cRiff, bytes));
    CRiffInfo cChunk;
    EXPECT_FALSE(cRiff.Descend(&cChunk, nullptr)) << bytes.size() << " bytes";
  }
  CRiffFile cRiff;
  EXPECT_FALSE(cRiff.Open("missing.riff", "rb", GetParam(), kHeapTemp));
  EXPECT_EQ(cRiff.m_pFile, nullptr);
  EXPECT_TRUE(OpenOnDisc(cRiff, "")) << "a failed open can be retried";
}

// Each TEST_P runs twice, once with false and once with true as the in-memory argument of Open.
INSTANTIATE_TEST_SUITE_P(StreamedAndInMemory, CRiffFileTest, ::testing::Bool());

class CRiffWriteTest : public CDiscTest {};

TEST_F(CRiffWriteTest, SizesAndPaddingArePatched) {
  CHostFile* pFile = new CHostFile;
  ASSERT_TRUE(pFile->Open(HostPath("out.riff").c_str(), "wb"));
  CRiffFile cRiff;
  ASSERT_TRUE(cRiff.Attach(pFile, false));
  CRiffInfo cForm;
  cForm.m_uType = CRiffFile::kRiff;
  cForm.m_uRiffType = gRiffID("TEST");
  CRiffInfo cChunk;
  cChunk.m_uType = gRiffID("abcd");
  // Chunks are created from the outside in and must be ascended from the inside out. A size is
  // known only once the data is written, so Ascend fills it in.
  ASSERT_TRUE(cRiff.CreateChunk(&cForm));
  ASSERT_TRUE(cRiff.CreateChunk(&cChunk));
  EXPECT_EQ(cRiff.Write("xyz", 3), 3u);
  ASSERT_TRUE(cRiff.Ascend(&cChunk));
  // The chunk's own size leaves out the pad byte, while the parent's size below includes it: 4 + 8
  // + 3 + 1 = 16.
  EXPECT_EQ(cChunk.m_uSize, 3u);
  ASSERT_TRUE(cRiff.Ascend(&cForm));
  EXPECT_EQ(cForm.m_uSize, 16u) << "form type, child header, data and pad";
  // The death test runs its statement in a child process, so the file here stays open and can
  // still be closed.
  EXPECT_DEATH(cRiff.Read(&cChunk, 1), "not open for reading");
  EXPECT_TRUE(cRiff.Close());
  // Compared only after Close, byte for byte: an 8-byte header and 16 bytes of content.
  EXPECT_EQ(ReadDisc("out.riff"), RiffForm("RIFF", "TEST", RiffChunk("abcd", "xyz")));
  EXPECT_DEATH(cRiff.Close(), "not open");
}
}  // namespace
