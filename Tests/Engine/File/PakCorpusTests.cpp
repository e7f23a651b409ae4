// The fuzz target's seed archives (Tests/Fuzz/corpus/pak). With VORN_WRITE_PAK_CORPUS set to
// a directory the test writes them there; otherwise it checks that each committed seed still
// opens as an archive.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FileTestFixture.h"
#include "System/Core/SysID.h"
#include "System/File/PakManager.h"

namespace {
class PakCorpusTest : public CFileTest {
 protected:
  static void Save(const std::string& dir, const char* name, const std::vector<u8>& bytes) {
    std::ofstream(dir + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // A failed build is reported without stopping, and the caller then saves whatever bytes there
  // are.
  static std::vector<u8> Built(const CPakWriter& writer) {
    std::vector<u8> archive;
    EXPECT_TRUE(writer.Build(archive));
    return archive;
  }

  void WriteSeeds(const std::string& dir) {
    CPakWriter mixed;
    mixed.AddFile("Shell/Vars.vqs", Bytes("Vars = { Lives = 3; }\n"), false);
    mixed.AddFile("Shell/wii/Vars.vqs", Bytes("Vars = { Lives = 5; }\n"), true);
    mixed.AddFile("Fonts/font.inf", Text(300, 1), true);
    mixed.AddFile("README.txt", Bytes("seed"), false);
    Save(dir, "mixed.pak", Built(mixed));

    CPakWriter blocks;
    // Block sizes at the limit: 16385 bytes need a second block for the last byte, while 16384
    // fill one exactly.
    blocks.AddFile("two_blocks.bin", Text(16385, 2), true);
    blocks.AddFile("one_block.bin", Text(16384, 3), true);
    Save(dir, "blocks.pak", Built(blocks));

    // A writer without members gives an archive with an empty root.
    Save(dir, "empty.pak", Built(CPakWriter()));

    CPakWriter nested;
    nested.AddFile("a/b/c/d/e.txt", Bytes("deep"), true);
    nested.AddFile("a/b/f.txt", Bytes("f"), false);
    Save(dir, "nested.pak", Built(nested));

    // The index is written by hand to bring in special records. The root gains "1", passes over a
    // skip record with its second word 7, gains "2", loses "1" and points "2" at the first member.
    // A "wii" directory with a "2" of its own follows, and each of the two directories gets an end
    // mark.
    CPakWriter records;
    const u32 one = records.AddMember(Bytes("one"), false);
    const u32 two = records.AddMember(Text(100, 4), true);
    Save(dir, "records.pak",
         records.BuildWithIndex({CPakWriter::DirectoryHeader(2, 1, false), one, CStringToID("1"),
                                 CPakWriter::kSkipRecord, 7, two, CStringToID("2"), CPakWriter::kRemovalRecord,
                                 CStringToID("1"), one, CStringToID("2"), CPakWriter::DirectoryHeader(1, 0, true),
                                 CStringToID("wii"), two, CStringToID("2"), CPakWriter::kEndMark, 0,
                                 CPakWriter::kEndMark, 0}));
  }
};

TEST_F(PakCorpusTest, EverySeedOpensAsAnArchive) {
  // In writing mode the test ends here and checks nothing.
  if (const char* dir = std::getenv("VORN_WRITE_PAK_CORPUS")) {
    WriteSeeds(dir);
    return;
  }
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VORN_SOURCE_DIR "/Tests/Fuzz/corpus/pak")) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The archive is opened from memory under one fixed name, so it must be closed before the next
    // seed. The bytes stay alive until then.
    ASSERT_TRUE(PAK->OpenPak("SEED.PAK", false, bytes.data(), static_cast<u32>(bytes.size())));
    PAK->ClosePak("SEED.PAK");
    ++seeds;
  }
  // One for each Save in WriteSeeds. The count also catches a directory that is empty, where the
  // loop would check nothing; a new seed needs a new number here.
  EXPECT_EQ(seeds, 5);
}
}  // namespace
