// Loose files on the disc: override paths, the 15 handles, preloading and sharing, reads,
// seeks and byte order, and reads that wait for a drive in trouble.
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "Console/DVD/DVD.h"
#include "Console/DVD/DVDHost.h"
#include "FileTestFixture.h"
#include "System/Config/EngineConfig.h"
#include "System/File/File.h"
#include "System/File/MemoryFile.h"
#include "System/KYVGfx/LoadingScreen.h"

namespace {
class FileLayerTest : public CFileTest {};

// Expects the position to be at the start, since it asks for the whole length. A short read is
// reported but does not stop the test, and the text then keeps zero bytes at its end.
std::string ReadText(CFile& file) {
  std::string text(file.GetLength(), '\0');
  EXPECT_EQ(file.Read(&text[0], 1, file.GetLength()), file.GetLength());
  return text;
}

// Opens, reads whole and closes; "<none>" when it does not open.
std::string ReadFile(const char* name) {
  CFile file;
  if (!file.Open(name, "r")) {
    return "<none>";
  }
  const std::string text = ReadText(file);
  file.Close();
  return text;
}

// The override puts "wii/" after the last forward slash. A name without one comes back unchanged,
// and a backslash does not count as a separator.
TEST_F(FileLayerTest, PlatformOverridePaths) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"Shell/ShellGlobals.vqb", "Shell/wii/ShellGlobals.vqb"},
      {"a/b/c.vqs", "a/b/wii/c.vqs"},
      {"/Movies/Intro.thp", "/Movies/wii/Intro.thp"},
      {"Vars.vqs", "Vars.vqs"},
      {"Shell\\Vars.vqs", "Shell\\Vars.vqs"},
  };
  char out[128];
  for (const Case& c : cases) {
    CSystemFile::GetPlatformOverridePath(c.path, out, sizeof(out));
    EXPECT_STREQ(out, c.expected) << c.path;
  }
  // The override would be "abcdefghij/wii/k", 16 characters and a terminator, one more than the 16
  // bytes given.
  CSystemFile::GetPlatformOverridePath("abcdefghij/k", out, 16);
  EXPECT_STREQ(out, "") << "an override that does not fit is none";
  g_cEngineConfig.m_bDisablePathOverride = true;
  CSystemFile::GetPlatformOverridePath("Shell/Vars.vqs", out, sizeof(out));
  EXPECT_STREQ(out, "Shell/Vars.vqs");
}

// Without a directory the result starts at the root, with a slash added only when the name has
// none. Backslashes turn into slashes in both the directory and the name, and the extension may be
// null.
TEST_F(FileLayerTest, FixupPathJoinsPartsWithSlashes) {
  char out[64];
  CSystemFile::FixupPath(nullptr, "Movies\\Intro", ".thp", out);
  EXPECT_STREQ(out, "/Movies/Intro.thp");
  CSystemFile::FixupPath(nullptr, "/Movies/Intro", nullptr, out);
  EXPECT_STREQ(out, "/Movies/Intro");
  CSystemFile::FixupPath("Shell\\", "Intro", ".thp", out);
  EXPECT_STREQ(out, "Shell/Intro.thp");
}

TEST_F(FileLayerTest, TheWiiDirectoryOverridesAFileOfItsDirectory) {
  WriteDisc("Shell/wii/Vars.vqs", "wii vars");
  WriteDisc("Shell/Vars.vqs", "plain vars");
  WriteDisc("Other/Vars.vqs", "other vars");
  WriteDisc("Vars.vqs", "root vars");
  // This file sits where an override of the root's "Vars.vqs" would be, so reading "never" would
  // show that a name without a slash was overridden.
  WriteDisc("wii/Vars.vqs", "never");
  EXPECT_EQ(ReadFile("Shell/Vars.vqs"), "wii vars");
  EXPECT_EQ(ReadFile("./Shell/Vars.vqs"), "wii vars");
  EXPECT_EQ(ReadFile("SHELL/vars.VQS"), "wii vars");
  EXPECT_EQ(ReadFile("Other/Vars.vqs"), "other vars");
  EXPECT_EQ(ReadFile("Vars.vqs"), "root vars") << "a name without \"/\" never takes the override";
  EXPECT_EQ(ReadFile("Shell\\Vars.vqs"), "<none>");
  EXPECT_EQ(ReadFile("../Vars.vqs"), "<none>");
  EXPECT_EQ(ReadFile("Missing.vqs"), "<none>");
}

// A refused open must not disturb the handles in use, and the same file opens once the others are
// closed.
TEST_F(FileLayerTest, TheSixteenthOpenFileFailsAndTheOthersGoOn) {
  CFile files[16];
  for (int i = 0; i < 16; ++i) {
    WriteDisc("f" + std::to_string(i) + ".txt", "file " + std::to_string(i));
  }
  for (int i = 0; i < 15; ++i) {
    ASSERT_TRUE(files[i].Open(("f" + std::to_string(i) + ".txt").c_str(), "r")) << i;
  }
  EXPECT_FALSE(files[15].Open("f15.txt", "r"));
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(ReadText(files[i]), "file " + std::to_string(i));
    files[i].Close();
  }
  EXPECT_EQ(ReadFile("f15.txt"), "file 15");
}

TEST_F(FileLayerTest, APreloadedFileIsSharedFromMemoryUntilItsOwnerCloses) {
  WriteDisc("Shell/Big.bin", Pattern(5000, 1));
  const std::vector<u8> expected = Pattern(5000, 1);
  CCachedFile owner;
  ASSERT_TRUE(owner.fopen("Shell/Big.bin", "m", true));
  ASSERT_NE(owner.GetBuffer(), nullptr);
  // Counted after the preload, whose own disc reads would otherwise spoil the comparison below.
  const u32 readsAfterPreload = DVDHostGetReadCount();

  CFile sharer;
  // The different case shows that a preloaded name is matched without regard to case.
  ASSERT_TRUE(sharer.Open("shell/big.BIN", "r"));
  EXPECT_EQ(sharer.m_File.GetBuffer(), owner.GetBuffer()) << "the same memory";
  // Both read in turns, each from its own position.
  u8 a[100];
  u8 b[100];
  // The owner reads 100 bytes where the sharer reads twice 50. A shared position would mix up the
  // two streams; with separate ones both stand at 1000 after ten rounds.
  for (u32 at = 0; at < 1000; at += 100) {
    ASSERT_EQ(owner.fread(a, 1, 100), 100u);
    ASSERT_EQ(sharer.Read(b, 1, 50), 50u);
    ASSERT_EQ(sharer.Read(b + 50, 1, 50), 50u);
    EXPECT_EQ(std::memcmp(a, &expected[at], 100), 0) << at;
    EXPECT_EQ(std::memcmp(b, &expected[at], 100), 0) << at;
  }
  EXPECT_EQ(DVDHostGetReadCount(), readsAfterPreload) << "no disc reads";

  // Closing the owner ends the sharing for new opens only. The sharer opened before still reads
  // from memory and goes on at byte 1000.
  owner.fclose();
  CFile later;
  ASSERT_TRUE(later.Open("Shell/Big.bin", "r"));
  EXPECT_EQ(later.m_File.GetBuffer(), nullptr) << "after its owner closed, the name is read from the disc";
  u8 c[100];
  ASSERT_EQ(later.Read(c, 1, 100), 100u);
  EXPECT_GT(DVDHostGetReadCount(), readsAfterPreload);
  ASSERT_EQ(sharer.Read(b, 1, 100), 100u) << "the sharer keeps its memory";
  EXPECT_EQ(std::memcmp(b, &expected[1000], 100), 0);
  sharer.Close();
  later.Close();

  CCachedFile memory;
  // A memory file under the same name must leave nothing behind when closed, or the next open
  // would find a buffer instead of the disc file.
  ASSERT_TRUE(memory.memopen("Shell/Big.bin", expected.data(), 10));
  memory.fclose();
  CFile reopened;
  ASSERT_TRUE(reopened.Open("Shell/Big.bin", "r"));
  EXPECT_EQ(reopened.m_File.GetBuffer(), nullptr) << "a released handle keeps no preload name";
  reopened.Close();
}

TEST_F(FileLayerTest, ReadsStopAtTheEndAndSeeksPastItFail) {
  WriteDisc("ten.bin", "0123456789");
  CFile file;
  ASSERT_TRUE(file.Open("ten.bin", "r"));
  char buffer[32] = {};
  // Twelve bytes are asked for and ten exist. The result counts whole items, 10 / 4 = 2, yet the
  // two odd bytes are delivered too and move the position to 10.
  EXPECT_EQ(file.Read(buffer, 4, 3), 2u) << "two whole items of the ten bytes";
  EXPECT_EQ(file.Tell(), 10u) << "the position moves by the bytes delivered";
  EXPECT_TRUE(file.IsAtEOF());
  // Origin 2 counts from the end, so -3 leads to byte 7 and three bytes remain.
  EXPECT_TRUE(file.Seek(-3, 2));
  EXPECT_EQ(file.Read(buffer, 1, 10), 3u);
  EXPECT_EQ(std::string(buffer, 3), "789");
  // The end itself is a valid position with nothing left to read; one byte further is refused.
  EXPECT_TRUE(file.Seek(10, 0));
  EXPECT_EQ(file.Read(buffer, 1, 1), 0u);
  EXPECT_FALSE(file.Seek(11, 0));
  EXPECT_EQ(file.Read(buffer, 1, 1), 0u);
  EXPECT_EQ(file.Write(buffer, 1, 4), 0u) << "nothing is written to the disc";
  file.Close();
}

TEST_F(FileLayerTest, SwappedReadsTurnLittleEndianItemsIntoValues) {
  WriteDisc("words.bin", std::string("\x01\x02\x03\x04\x05\x06", 6));
  CFile file;
  ASSERT_TRUE(file.Open("words.bin", "r"));
  // The item size decides what is swapped: bytes 01 02 03 04 read as one four-byte item give
  // 0x04030201, and 05 06 as one two-byte item give 0x0605.
  u32 word = 0;
  ASSERT_EQ(file.ReadAndSwap(&word, 4, 1), 1u);
  EXPECT_EQ(word, 0x04030201u);
  u16 half = 0;
  ASSERT_EQ(file.ReadAndSwap(&half, 2, 1), 1u);
  EXPECT_EQ(half, 0x0605u);
  file.Seek(0, 0);
  u8 three[3];
  ASSERT_EQ(file.ReadAndSwap(three, 3, 1), 1u);
  EXPECT_EQ(std::memcmp(three, "\x01\x02\x03", 3), 0) << "other sizes stay as they are";
  file.Close();
}

TEST_F(FileLayerTest, MemoryFilesReadWholeItemsFromTheirBuffer) {
  WriteDisc("ten.bin", "0123456789");
  CMemoryFile file;
  ASSERT_TRUE(file.Open("ten.bin", "rb"));
  EXPECT_EQ(file.GetLength(), 10u);
  char buffer[12] = {};
  // Unlike CFile above, a memory file moves by whole items only, so the position is 8 and two
  // bytes are still to come.
  ASSERT_EQ(file.Read(buffer, 4, 3), 2u) << "ten bytes hold two whole items";
  EXPECT_EQ(file.Tell(), 8u);
  EXPECT_FALSE(file.IsAtEOF());
  EXPECT_EQ(file.Read(buffer, 1, 2), 2u);
  EXPECT_TRUE(file.IsAtEOF());
  EXPECT_TRUE(file.Seek(0, 0));
  EXPECT_EQ(file.Read(buffer, 1, 1), 1u);
  // From position 1 this leads to -19. The seek itself succeeds, and it is the read that checks
  // the position.
  EXPECT_TRUE(file.Seek(-20, 1));
  EXPECT_EQ(file.Read(buffer, 1, 1), 0u) << "a position outside the buffer reads nothing";
  EXPECT_TRUE(file.Seek(-2, 2));
  EXPECT_EQ(file.Read(buffer, 1, 5), 2u);
  EXPECT_EQ(std::string(buffer, 2), "89");
  EXPECT_TRUE(file.Close());
  EXPECT_FALSE(file.Open("missing.bin", "r"));
}

TEST_F(FileLayerTest, AMemoryFileForWritingKeepsWhatFitsAndCannotWriteTheDisc) {
  WriteDisc("out.bin", "old");
  CMemoryFile file;
  ASSERT_TRUE(file.Open("out.bin", "w"));
  EXPECT_EQ(file.Write("abcdef", 2, 3), 3u);
  EXPECT_EQ(file.GetLength(), 6u);
  // Writing inside the kept data replaces bytes 2 and 3 and leaves the length at 6.
  file.Seek(2, 0);
  EXPECT_EQ(file.Write("XY", 1, 2), 2u);
  EXPECT_EQ(file.GetLength(), 6u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(file.m_pBuf), 6), "abXYef");
  EXPECT_TRUE(file.Close());
  EXPECT_EQ(ReadFile("out.bin"), "old");
}

TEST_F(FileLayerTest, MisusedMemoryFilesAndMisalignedReadsStop) {
  WriteDisc("ten.bin", "0123456789");
  // Each block runs in a child process, so the fatal stop ends only the child and the test can go
  // on to the next misuse.
  EXPECT_DEATH(
      {
        CMemoryFile file;
        file.Open("ten.bin", "r");
        file.Open("ten.bin", "r");
      },
      "already open");
  EXPECT_DEATH(
      {
        CMemoryFile file;
        file.Open("ten.bin", "w");
        char c;
        file.Read(&c, 1, 1);
      },
      "not open for reading");
  EXPECT_DEATH(
      {
        CSystemFile file;
        file.open("ten.bin", CSystemFile::DISK, false);
        alignas(32) static u8 buffer[64];
        file.read(buffer, 31, 0);
      },
      "Unaligned read attempted!");
}

TEST_F(FileLayerTest, AReadWaitsWhileTheDriveReportsAnError) {
  WriteDisc("data.bin", Pattern(3000, 2));
  CFile file;
  ASSERT_TRUE(file.Open("data.bin", "r"));
  DVDHostSetDriveStatus(DVD_STATE_RETRY);
  std::thread recover([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    DVDHostSetDriveStatus(DVD_STATE_END);
  });
  std::vector<u8> bytes(3000);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(file.Read(bytes.data(), 1, 3000), 3000u);
  // The clock starts after the thread does, so part of its 50 ms may already be gone; 40 leaves
  // room for that.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
  recover.join();
  EXPECT_EQ(bytes, Pattern(3000, 2));
  file.Close();
}

TEST_F(FileLayerTest, MemoryReadsDrawALoadingFrame) {
  const std::string text = "in memory";
  CCachedFile file;
  ASSERT_TRUE(file.memopen("mem.txt", text.data(), static_cast<u32>(text.size())));
  char buffer[16] = {};
  // Sixteen bytes are asked for and the nine of the text delivered.
  EXPECT_EQ(file.fread(buffer, 1, 16), text.size());
  EXPECT_EQ(m_System.m_FramesElapsed, 1u) << "one pump of the loading screen";
  EXPECT_EQ(file.fread(buffer, 1, 1), 0u);
  file.fclose();
}
}  // namespace
