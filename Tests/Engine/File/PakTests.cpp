// Pak archives: members written by the pak writer read back through the file layer, path
// look-up and the platform override, shadowing, index records, the block cache's limits and
// damaged archives.
#include <cstring>
#include <string>
#include <vector>

#include "Console/DVD/DVDHost.h"
#include "FileTestFixture.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/File/CacheManager.h"
#include "System/File/File.h"
#include "System/File/MemoryFile.h"
#include "System/File/PakFile.h"
#include "System/File/PakManager.h"

namespace {
class PakTest : public CFileTest {
 protected:
  // The archives are closed before the base class looks for open handles, because an open archive
  // holds one itself. This also covers a test that stopped early at a failed assert.
  void TearDown() override {
    for (const char* name : {"A.PAK", "B.PAK", "DATA.PAK"}) {
      PAK->ClosePak(name);
    }
    CFileTest::TearDown();
  }

  // Opens path through the pak manager and reads it whole; empty when it does not open.
  static std::vector<u8> ReadWhole(const char* path) {
    CMemoryFile file;
    // A missing file and an empty member both give an empty vector, so a test that must tell them
    // apart opens the file itself.
    if (!file.Open(path, "r")) {
      return {};
    }
    std::vector<u8> bytes(file.m_pBuf, file.m_pBuf + file.GetLength());
    file.Close();
    return bytes;
  }

  static std::string ReadString(const char* path) {
    const std::vector<u8> bytes = ReadWhole(path);
    return std::string(bytes.begin(), bytes.end());
  }

  // Opens from the disc without preloading. A failed assert leaves only this helper, and the test
  // that called it goes on.
  void OpenPak(const char* name, const CPakWriter& writer) {
    WritePak(name, writer);
    ASSERT_TRUE(PAK->OpenPak(name, false, nullptr, 0)) << name;
  }
};

TEST_F(PakTest, MembersReadBackAsWrittenWholeAndByteByByte) {
  // The sizes sit around the block size of 16384: one byte less, exact, and one more. 40000 bytes
  // make three blocks and 200000 make thirteen.
  const u32 sizes[] = {0, 1, 100, 16383, 16384, 16385, 40000, 200000};
  CPakWriter writer;
  std::vector<std::vector<u8>> sources;
  std::vector<std::string> paths;
  for (u32 size : sizes) {
    for (bool compress : {false, true}) {
      const u32 index = static_cast<u32>(sources.size());
      // Each size uses two indexes, one stored and one compressed, so the kind of data changes
      // with the size: 0 bytes take Pattern, 1 byte Text, 100 bytes Pattern and so on.
      sources.push_back(index % 4 < 2 ? Pattern(size, index) : Text(size, index));
      paths.push_back("Data/" + std::string(compress ? "z" : "s") + std::to_string(size) + ".bin");
      ASSERT_TRUE(writer.AddFile(paths.back(), sources.back(), compress));
    }
  }
  OpenPak("DATA.PAK", writer);
  for (size_t i = 0; i < sources.size(); ++i) {
    SCOPED_TRACE(paths[i]);
    const std::vector<u8>& source = sources[i];
    EXPECT_EQ(ReadWhole(paths[i].c_str()), source);
    CFile file;
    ASSERT_TRUE(file.Open(paths[i].c_str(), "r"));
    EXPECT_EQ(file.GetLength(), source.size());
    if (source.size() <= 40000) {
      std::vector<u8> bytes(source.size());
      for (size_t at = 0; at < bytes.size(); ++at) {
        ASSERT_EQ(file.Read(&bytes[at], 1, 1), 1u) << at;
      }
      EXPECT_EQ(bytes, source);
      // One more read after the last byte must find the end.
      u8 extra;
      EXPECT_EQ(file.Read(&extra, 1, 1), 0u);
    }
    file.Close();
  }
}

TEST_F(PakTest, SeeksAcrossBlockBoundariesReadTheRightBytes) {
  const std::vector<u8> source = Pattern(70000, 9);
  CPakWriter writer;
  ASSERT_TRUE(writer.AddFile("z.bin", source, true));
  ASSERT_TRUE(writer.AddFile("s.bin", source, false));
  OpenPak("DATA.PAK", writer);
  struct Span {
    u32 at;
    u32 length;
  };
  // Blocks start at multiples of 16384. The spans cross the first boundary at 16384 and the second
  // at 32768, end exactly at 70000, start right on a boundary, and touch five blocks at once (5 to
  // 65540). Their order jumps back and forth, so no read can count on the block before it.
  const Span spans[] = {{16380, 10}, {0, 16385}, {32767, 2}, {49000, 21000}, {16384, 1}, {5, 65536}, {69999, 5}};
  for (const char* path : {"z.bin", "s.bin"}) {
    CFile file;
    ASSERT_TRUE(file.Open(path, "r"));
    for (const Span& span : spans) {
      SCOPED_TRACE(testing::Message() << path << " " << span.at << "+" << span.length);
      std::vector<u8> bytes(span.length);
      ASSERT_TRUE(file.Seek(static_cast<s32>(span.at), 0));
      // Only the last span runs past the end: of its five bytes one exists.
      const u32 expected = std::min<u32>(span.length, 70000 - span.at);
      ASSERT_EQ(file.Read(bytes.data(), 1, span.length), expected);
      EXPECT_EQ(std::memcmp(bytes.data(), &source[span.at], expected), 0);
    }
    file.Close();
  }
}

TEST_F(PakTest, PathsAreRelativeWithSlashesAndIgnoreCase) {
  CPakWriter writer;
  ASSERT_TRUE(writer.AddFile("Shell/Vars.vqs", Bytes("vars"), false));
  ASSERT_TRUE(writer.AddFile("Shell/Deep/Er/File.txt", Bytes("deep"), true));
  OpenPak("DATA.PAK", writer);
  struct Case {
    const char* path;
    bool found;
  };
  // A "." part is passed over at the start and in the middle, but a leading slash, a backslash or
  // a left-out directory means not found.
  const Case cases[] = {
      {"Shell/Vars.vqs", true},   {"./Shell/Vars.vqs", true},        {"shell/VARS.VQS", true},
      {"Shell/./Vars.vqs", true}, {"Shell/Deep/Er/File.txt", true},  {"/Shell/Vars.vqs", false},
      {"Shell\\Vars.vqs", false}, {"Shell/Missing.vqs", false},      {"Missing/Vars.vqs", false},
      {"Vars.vqs", false},        {"Shell/Deep/File.txt", false},
  };
  for (const Case& c : cases) {
    // The look-up and the open must agree for each path, so both are tested.
    EXPECT_EQ(PAK->Exists(c.path), c.found) << c.path;
    EXPECT_EQ(ReadString(c.path), c.found ? (std::strstr(c.path, "Deep") ? "deep" : "vars") : "") << c.path;
  }
}

TEST_F(PakTest, AFileNamedWithAnIdIsPackedUnderThatId) {
  // An id counts only as "@" and eight hex digits: seven digits or an X among them do not.
  // 0000FFFF is well formed but too low to be taken. An id of 0 in this table means that the whole
  // name is hashed instead.
  const struct {
    const char* name;
    u32 id;
  } kCases[] = {
      {"Raise@263665E2.vag", 0x263665E2},   {"@00ABCDEF", 0x00ABCDEF},
      {"Short@263665E.vag", 0},             {"Odd@26366XE2.vag", 0},
      {"Low@0000FFFF.vag", 0},              {"Plain.vag", 0},
  };
  for (const auto& c : kCases) {
    const u32 expected = c.id != 0 ? c.id : CStringToID(c.name);
    EXPECT_EQ(CPakWriter::MemberNameID(c.name), expected) << c.name;
  }
}

TEST_F(PakTest, TheNewestArchiveShadowsTheOlderAndLooseFilesComeLast) {
  WriteDisc("Shell/Vars.vqs", "loose");
  WriteDisc("Loose.txt", "only loose");
  CPakWriter a;
  // Both archives hold this path with the same length, so only the bytes can tell which one was
  // read.
  ASSERT_TRUE(a.AddFile("Shell/Vars.vqs", Text(30000, 1), true));
  ASSERT_TRUE(a.AddFile("OnlyA.txt", Bytes("a"), false));
  CPakWriter b;
  ASSERT_TRUE(b.AddFile("Shell/Vars.vqs", Text(30000, 2), true));
  OpenPak("A.PAK", a);
  EXPECT_EQ(ReadWhole("Shell/Vars.vqs"), Text(30000, 1));
  OpenPak("B.PAK", b);
  EXPECT_EQ(ReadWhole("Shell/Vars.vqs"), Text(30000, 2));
  EXPECT_EQ(ReadString("OnlyA.txt"), "a");
  EXPECT_EQ(ReadString("Loose.txt"), "only loose");
  EXPECT_FALSE(PAK->Exists("Loose.txt")) << "running from the disc only archive members count";
  // The name now leads to A's member again. Blocks cached from B under the same name would give
  // the wrong text.
  PAK->ClosePak("B.PAK");
  EXPECT_EQ(ReadWhole("Shell/Vars.vqs"), Text(30000, 1)) << "no blocks of B's member are served for A's";
  PAK->ClosePak("A.PAK");
  // With no archive left, the look-up comes down to the loose file.
  EXPECT_EQ(ReadString("Shell/Vars.vqs"), "loose");
}

TEST_F(PakTest, AWiiSubDirectoryOverridesItsParentsFiles) {
  CPakWriter writer;
  ASSERT_TRUE(writer.AddFile("Fonts/font.inf", Bytes("parent"), false));
  ASSERT_TRUE(writer.AddFile("Fonts/wii/font.inf", Bytes("wii"), true));
  // The wii directory exists but has no such file, so the parent's file must still be found.
  ASSERT_TRUE(writer.AddFile("Fonts/other.inf", Bytes("other parent"), false));
  ASSERT_TRUE(writer.AddFile("Fonts/wii/unrelated.inf", Bytes("x"), false));
  OpenPak("DATA.PAK", writer);
  EXPECT_EQ(ReadString("Fonts/font.inf"), "wii");
  EXPECT_EQ(ReadString("Fonts/other.inf"), "other parent");
  // The override is fixed for a run, so blocks cached under the name stay valid; not here.
  g_cEngineConfig.m_bDisablePathOverride = true;
  CCacheManager::GetDefaultCache()->InvalidateDataBlocks();
  EXPECT_EQ(ReadString("Fonts/font.inf"), "parent");
}

// Index words by hand: name ids and offset words of members laid out by the writer.
class PakIndexTest : public PakTest {
 protected:
  static u32 ID(const char* name) { return CStringToID(name); }

  // Opens an archive of three stored members "1", "2", "3" with these index words.
  bool OpenWithIndex(const std::vector<u32>& words) {
    // Replaces the archive of an earlier call, so a test can try several indexes in turn.
    WriteDisc("DATA.PAK", m_Writer.BuildWithIndex(words));
    return PAK->OpenPak("DATA.PAK", false, nullptr, 0);
  }

  void SetUp() override {
    PakTest::SetUp();
    for (const char* text : {"one", "two", "three"}) {
      // The result is ready for use as an index word. For a stored member it carries kStoredBit,
      // which must be masked off to get the plain offset.
      m_aOffsets[m_iNumMembers++] = m_Writer.AddMember(Bytes(text), false);
    }
  }

  CPakWriter m_Writer;
  u32 m_aOffsets[3] = {};
  int m_iNumMembers = 0;
};

TEST_F(PakIndexTest, MoreFilesThanDeclaredIsADamagedIndexUnlessRemovalsMakeRoom) {
  // The root declares two files. A third is too many, but after a removal the count drops to one
  // and the third fits.
  const u32 root2 = CPakWriter::DirectoryHeader(2, 0, false);
  EXPECT_FALSE(OpenWithIndex({root2, m_aOffsets[0], ID("1"), m_aOffsets[1], ID("2"), m_aOffsets[2], ID("3")}));
  ASSERT_TRUE(OpenWithIndex({root2, m_aOffsets[0], ID("1"), m_aOffsets[1], ID("2"), CPakWriter::kRemovalRecord,
                             ID("1"), m_aOffsets[2], ID("3")}));
  EXPECT_EQ(ReadString("1"), "");
  EXPECT_EQ(ReadString("2"), "two");
  EXPECT_EQ(ReadString("3"), "three");
}

TEST_F(PakIndexTest, ALaterRecordOfANameReplacesItsOffset) {
  // One file is declared, and the second record of "1" does not count as another, since it only
  // changes the offset. The word after the skip record is passed over, whatever its value.
  ASSERT_TRUE(OpenWithIndex({CPakWriter::DirectoryHeader(1, 0, false), m_aOffsets[0], ID("1"), CPakWriter::kSkipRecord,
                             0x12345678, m_aOffsets[2], ID("1"), CPakWriter::kEndMark, 0, m_aOffsets[1], ID("1")}));
  EXPECT_EQ(ReadString("1"), "three") << "records after the root's end mark are not read";
}

TEST_F(PakIndexTest, SubDirectoriesEndWithTheirEndMark) {
  const u32 sub = CPakWriter::DirectoryHeader(1, 0, true);
  // The end mark closes "Dir", so the record after it belongs to the root again. The root itself
  // may end with the index, without a mark.
  ASSERT_TRUE(OpenWithIndex({CPakWriter::DirectoryHeader(1, 1, false), sub, ID("Dir"), m_aOffsets[0], ID("1"),
                             CPakWriter::kEndMark, 0, m_aOffsets[1], ID("2")}));
  EXPECT_EQ(ReadString("Dir/1"), "one");
  EXPECT_EQ(ReadString("2"), "two");
  EXPECT_EQ(ReadString("Dir/2"), "");
  // Only one archive is open, so the head of the list is the one under test.
  CPakFile* pak = PAK->m_ListBegin->pak;
  EXPECT_EQ(pak->GetRootFileOffset(ID("2")), m_aOffsets[1] & ~CPakWriter::kStoredBit);
  EXPECT_EQ(pak->GetRootFileOffset(ID("1")), 0u) << "only in a sub-directory";
}

TEST_F(PakIndexTest, AtMost960Directories) {
  // With the root, 959 sub-directories make 960 and open; 960 make 961 and do not.
  for (u32 count : {959u, 960u}) {
    SCOPED_TRACE(count);
    std::vector<u32> words = {CPakWriter::DirectoryHeader(0, count, false)};
    for (u32 i = 0; i < count; ++i) {
      // Each directory is empty and gets a name id of its own, as a repeated name might not count
      // as a new directory.
      words.insert(words.end(), {CPakWriter::DirectoryHeader(0, 0, true), i + 0x10000, CPakWriter::kEndMark, 0});
    }
    EXPECT_EQ(OpenWithIndex(words), count == 959) << "the root is one of them";
    PAK->ClosePak("DATA.PAK");
  }
}

TEST_F(PakIndexTest, DamagedArchivesDoNotOpen) {
  // A sound archive as the starting point, so each case fails for its one change alone.
  std::vector<u8> good = m_Writer.BuildWithIndex({CPakWriter::DirectoryHeader(1, 0, false), m_aOffsets[0], ID("1")});
  struct Damage {
    const char* what;
    size_t at;  // a word to overwrite
    u32 value;
    size_t truncate;  // bytes kept; 0 keeps all
  };
  // The index is three words, 12 bytes, at the end of the archive, and the word before it holds
  // its size, hence 16 bytes from the end. A size of 8 leaves the header and an offset without its
  // name id.
  const size_t indexSizeAt = good.size() - 16;
  const Damage damages[] = {
      {"no KPAK form", 12, 0x4B4B4B4B, 0},
      {"no RIFF chunk", 4, 0x46464646, 0},
      {"index offset past the end", 0, 0x7FFFFFF0, 0},
      {"index offset below 4", 0, 2, 0},
      {"index larger than the file", indexSizeAt, 4000, 0},
      {"a record cut short", indexSizeAt, 8, 0},
      {"truncated", 0, 0, 10},
      {"empty", 0, 0, 1},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    std::vector<u8> bytes = good;
    if (d.truncate != 0) {
      // The field holds one more than the bytes kept, because 0 means no cut: 10 leaves nine bytes
      // and 1 leaves none.
      bytes.resize(d.truncate - 1);
    } else {
      std::memcpy(&bytes[d.at], &d.value, 4);
    }
    WriteDisc("DATA.PAK", bytes);
    // The same bytes are tried from the disc and from memory, since both ways must refuse them.
    EXPECT_FALSE(PAK->OpenPak("DATA.PAK", false, nullptr, 0));
    EXPECT_FALSE(PAK->OpenPak("DATA.PAK", false, bytes.data(), static_cast<u32>(bytes.size())));
  }
}

TEST_F(PakTest, DamagedMembersReadShortAndNeverPastTheArchive) {
  CPakWriter writer;
  const std::vector<u8> source = Pattern(40000, 3);
  // 40000 bytes make three blocks, so there is a sound block before the damaged one. Two names
  // lead to this member, one for each kind of damage.
  const u32 compressed = writer.AddMember(source, true);
  const u32 stored = writer.AddMember(Bytes("stored"), false);
  std::vector<u8> archive = writer.BuildWithIndex({CPakWriter::DirectoryHeader(4, 0, false), compressed,
                                                   CStringToID("bad_block"), compressed, CStringToID("bad_length"),
                                                   stored, CStringToID("huge"), 0x7FFFFFF0, CStringToID("outside")});
  // At the member's offset: a word, the size, then the offsets of its three blocks.
  const u32 o = compressed;
  u32 second;
  // The list of block offsets starts at o + 8, so the second is at o + 12 and the third at o + 16.
  // They count from the start of the member.
  std::memcpy(&second, &archive[o + 12], 4);
  // Copied before the data is spoiled below, so this archive has only the wrong offset.
  std::vector<u8> lengthDamaged = archive;
  // The second block now seems to take 18000 bytes, more than the 16384 it can unpack to.
  const u32 farThird = second + 18000;
  std::memcpy(&lengthDamaged[o + 16], &farThird, 4);
  // Random bytes deflate into stored blocks: spoil the second one's lengths.
  for (u32 i = 4; i < 40; ++i) {
    archive[o + second + i] ^= 0x5A;
  }
  std::vector<u8> sizeDamaged = archive;
  // The stored member has six bytes but claims 2^30, far more than the archive holds, so it must
  // already fail to open.
  const u32 hugeSize = 1u << 30;
  std::memcpy(&sizeDamaged[(stored & ~CPakWriter::kStoredBit) + 4], &hugeSize, 4);

  struct Case {
    const std::vector<u8>* bytes;
    const char* member;
    bool opens;
  };
  const Case cases[] = {
      {&archive, "bad_block", true},
      {&lengthDamaged, "bad_length", true},
      {&sizeDamaged, "huge", false},
      {&archive, "outside", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    for (bool inMemory : {false, true}) {
      WriteDisc("DATA.PAK", *c.bytes);
      ASSERT_TRUE(PAK->OpenPak("DATA.PAK", false, inMemory ? c.bytes->data() : nullptr,
                               static_cast<u32>(c.bytes->size())));
      CFile file;
      ASSERT_EQ(file.Open(c.member, "r"), c.opens);
      if (c.opens) {
        std::vector<u8> bytes(source.size());
        // The read asks for all three blocks. The second one fails, so the call returns what came
        // before it, one block of 16384 bytes.
        EXPECT_EQ(file.Read(bytes.data(), 1, 40000), 16384u) << "the first block only";
        EXPECT_EQ(std::memcmp(bytes.data(), source.data(), 16384), 0);
        file.Close();
      }
      PAK->ClosePak("DATA.PAK");
    }
  }
}

TEST_F(PakTest, ArchivesInMemoryAndPreloadedReadTheSame) {
  CPakWriter writer;
  ASSERT_TRUE(writer.AddFile("z.bin", Text(50000, 4), true));
  ASSERT_TRUE(writer.AddFile("s.bin", Text(500, 5), false));
  std::vector<u8> archive;
  ASSERT_TRUE(writer.Build(archive));
  WriteDisc("DATA.PAK", archive);
  // The first way hands over the bytes directly and the second lets the manager load the archive
  // from the disc. Members must read the same in both.
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way == 0 ? "in memory" : "preloaded");
    ASSERT_TRUE(way == 0 ? PAK->OpenPak("DATA.PAK", false, archive.data(), static_cast<u32>(archive.size()))
                         : PAK->OpenPak("DATA.PAK", true, nullptr, 0));
    // Counted after the open, as preloading reads the disc itself.
    const u32 reads = DVDHostGetReadCount();
    EXPECT_EQ(ReadWhole("z.bin"), Text(50000, 4));
    EXPECT_EQ(ReadWhole("s.bin"), Text(500, 5));
    EXPECT_EQ(DVDHostGetReadCount(), reads) << "members come from memory";
    PAK->ClosePak("DATA.PAK");
  }
}

TEST_F(PakTest, APreloadedMemberIsServedFromMemoryAndFreesItsOffsetList) {
  CPakWriter writer;
  ASSERT_TRUE(writer.AddFile("z.bin", Text(50000, 6), true));
  ASSERT_TRUE(writer.AddFile("s.bin", Text(3000, 7), false));
  OpenPak("DATA.PAK", writer);
  for (const char* path : {"z.bin", "s.bin"}) {
    CCachedFile file;
    // The last argument asks for the preload, so the whole member is in the buffer before the
    // first read.
    ASSERT_TRUE(PAK->OpenFile(path, &file, "r", false, true));
    ASSERT_NE(file.GetBuffer(), nullptr);
    const std::vector<u8> expected = path[0] == 'z' ? Text(50000, 6) : Text(3000, 7);
    EXPECT_EQ(std::memcmp(file.GetBuffer(), expected.data(), expected.size()), 0);
    // Checked while the file is still open: once all of it is in memory, its list of block offsets
    // must not stay locked in the cache.
    for (const SCacheBlock& block : CCacheManager::GetDefaultCache()->m_Cache) {
      EXPECT_EQ(block.flags, static_cast<u32>(BLOCK_CLEAR));
    }
    PAK->CloseFile(&file);
  }
}

// Eight compressed members of three blocks each, with a different seed for each, so a block served
// for the wrong member shows up in the bytes. Each open member keeps a cache block locked for its
// offset list, and the tests go up to the limit of that.
class PakCacheTest : public PakTest {
 protected:
  void SetUp() override {
    PakTest::SetUp();
    CPakWriter writer;
    for (int i = 0; i < 8; ++i) {
      ASSERT_TRUE(writer.AddFile("m" + std::to_string(i), Text(40000, 10 + i), true));
    }
    OpenPak("DATA.PAK", writer);
  }
};

// Seven lists are the most that can be locked at once, and the data of all seven must still pass
// through what is left of the cache. The second round reads each member again after the others
// have used it.
TEST_F(PakCacheTest, SevenCompressedMembersOpenAtOnceStillRead) {
  CFile files[7];
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(files[i].Open(("m" + std::to_string(i)).c_str(), "r"));
  }
  std::vector<u8> bytes(40000);
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 7; ++i) {
      // The read before left the file at its end.
      files[i].Seek(0, 0);
      ASSERT_EQ(files[i].Read(bytes.data(), 1, 40000), 40000u);
      EXPECT_EQ(bytes, Text(40000, 10 + i)) << i;
    }
  }
  for (CFile& file : files) {
    file.Close();
  }
}

TEST_F(PakCacheTest, AnEighthCompressedMemberOpenAtOnceStops) {
  // In the threadsafe style the child process runs SetUp again, so it has an archive of its own
  // and this process is left with no open members.
  EXPECT_DEATH(
      {
        CFile files[8];
        for (int i = 0; i < 8; ++i) {
          files[i].Open(("m" + std::to_string(i)).c_str(), "r");
        }
      },
      "Could not find or allocate block offset list.");
}

TEST_F(PakCacheTest, AMemberOpenTwiceSharesItsListUntilBothClose) {
  CFile first;
  CFile second;
  ASSERT_TRUE(first.Open("m3", "r"));
  ASSERT_TRUE(second.Open("m3", "r"));
  std::vector<u8> bytes(40000);
  ASSERT_EQ(first.Read(bytes.data(), 1, 100), 100u);
  // The list must stay locked for the second file, although the one that opened it first is gone.
  first.Close();
  // Other members now fill every other block.
  for (int i = 0; i < 6; ++i) {
    // m3 is replaced by m7, because reading m3 here would bring its own blocks back and hide a
    // lost list.
    EXPECT_EQ(ReadWhole(("m" + std::to_string(i == 3 ? 7 : i)).c_str()).size(), 40000u);
  }
  ASSERT_EQ(second.Read(bytes.data(), 1, 40000), 40000u);
  // m3 was made with seed 10 + 3.
  EXPECT_EQ(bytes, Text(40000, 13));
  second.Close();
}

TEST_F(PakCacheTest, TheFifteenHandlesIncludeTheArchiveAndEachMember) {
  CPakWriter writer;
  for (int i = 0; i < 15; ++i) {
    // The members are stored, since compressed ones would meet the limit of seven open lists
    // before the handles run out.
    ASSERT_TRUE(writer.AddFile("s" + std::to_string(i), Bytes("stored " + std::to_string(i)), false));
  }
  OpenPak("B.PAK", writer);
  CFile files[14];
  for (int i = 0; i < 13; ++i) {
    ASSERT_TRUE(files[i].Open(("s" + std::to_string(i)).c_str(), "r")) << i;
  }
  EXPECT_FALSE(files[13].Open("s13", "r")) << "two archives and 13 members hold the 15 handles";
  for (int i = 0; i < 13; ++i) {
    char text[16] = {};
    // Asks for more than the member has and gets its length. The zeroed array then ends the text.
    ASSERT_EQ(files[i].Read(text, 1, sizeof(text)), std::strlen(("stored " + std::to_string(i)).c_str()));
    EXPECT_EQ(std::string(text), "stored " + std::to_string(i));
    files[i].Close();
  }
}
}  // namespace
