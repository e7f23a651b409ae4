// Names on the disc: case-insensitive look-up, the root, and names that would leave it.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include "Console/DVD/DVD.h"
#include "Console/Host/Options.h"
#include "DiscFixture.h"

namespace {
class DiscLookupTest : public CDiscTest {
 protected:
  void SetUp() override {
    CDiscTest::SetUp();
    Write("Shell/Vars.vqs", "vars");
    Write("Movies/Intro.thp", "movie");
    // The path climbs out of the disc root into m_sOutside. The file really exists, so a refusal
    // below is not just a missing file.
    Write("../outside/secret.txt", "secret");
    // Two links lead off the disc, one to a file and one to a directory. The third is relative and
    // stays inside.
    ASSERT_EQ(symlink((m_sOutside + "/secret.txt").c_str(), (m_sRoot + "/leak.txt").c_str()), 0);
    ASSERT_EQ(symlink(m_sOutside.c_str(), (m_sRoot + "/LeakDir").c_str()), 0);
    ASSERT_EQ(symlink("Shell/Vars.vqs", (m_sRoot + "/alias.vqs").c_str()), 0);
  }
};

struct LookupCase {
  const char* path;
  bool found;
};

TEST_F(DiscLookupTest, FindsNamesInAnyCaseAndRefusesNamesOutsideTheDisc) {
  const s32 vars = DVDConvertPathToEntrynum("Shell/Vars.vqs");
  ASSERT_GE(vars, 0);
  const LookupCase cases[] = {
      {"shell/VARS.VQS", true},
      {"./Shell/Vars.vqs", true},
      {"/Shell/Vars.vqs", true},  // a leading "/" is the disc root, as movie names have it
      {"Shell//Vars.vqs", true},
      {"alias.vqs", true},  // a link that stays on the disc
      {"Shell\\Vars.vqs", false},
      {"Shell/../Shell/Vars.vqs", false},
      {"../outside/secret.txt", false},
      {"/../outside/secret.txt", false},
      {"/etc/passwd", false},
      {"leak.txt", false},
      {"LeakDir/secret.txt", false},
      {"Shell/Missing.vqs", false},
      {"Shell/Vars.vqs/more", false},
  };
  for (const LookupCase& c : cases) {
    const s32 entry = DVDConvertPathToEntrynum(c.path);
    if (c.found) {
      // Each spelling, the link included, has to give the entry number of the file itself, not
      // merely some valid entry.
      EXPECT_EQ(entry, vars) << c.path;
    } else {
      EXPECT_EQ(entry, -1) << c.path;
    }
  }
  EXPECT_EQ(DVDConvertPathToEntrynum(nullptr), -1);
}

TEST_F(DiscLookupTest, OpensFilesButNotDirectories) {
  DVDFileInfo info;
  ASSERT_TRUE(DVDOpen("movies/intro.THP", &info));
  EXPECT_EQ(info.length, 5u);
  EXPECT_EQ(DVDGetFileInfoStatus(&info), DVD_STATE_END);
  EXPECT_TRUE(DVDClose(&info));
  EXPECT_FALSE(DVDClose(&info)) << "closed already";

  // A directory has an entry number like a file, but opening it fails.
  const s32 movies = DVDConvertPathToEntrynum("Movies");
  ASSERT_GE(movies, 0);
  EXPECT_FALSE(DVDFastOpen(movies, &info));
  EXPECT_FALSE(DVDFastOpen(-1, &info));
  EXPECT_FALSE(DVDOpen("leak.txt", &info));
}

TEST_F(DiscLookupTest, AFifoIsRefusedWithoutWaitingForAWriter) {
  ASSERT_EQ(mkfifo((m_sRoot + "/Pipe.thp").c_str(), 0644), 0);
  // Opened on a thread of its own, so that an open that waits fails the test, not the run.
  auto opened = std::make_shared<std::promise<bool>>();
  // The thread is detached and holds its own share of the promise, so the promise lives on if the
  // wait below times out and the test ends first.
  std::future<bool> result = opened->get_future();
  std::thread([opened] {
    DVDFileInfo info;
    opened->set_value(DVDOpen("pipe.thp", &info) != FALSE);
  }).detach();
  ASSERT_EQ(result.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "the open waits for a writer";
  EXPECT_FALSE(result.get());
}

TEST_F(DiscLookupTest, OfNamesDifferingOnlyInCaseTheFirstInByteOrderIsFound) {
  // This needs a host file system that tells case apart. The lengths 5 and 2 then show which of
  // the two files was opened.
  Write("Case/b.txt", "lower");
  Write("Case/B.txt", "UP");
  DVDFileInfo info;
  ASSERT_TRUE(DVDOpen("Case/b.txt", &info)) << "an exact match first";
  EXPECT_EQ(info.length, 5u);
  DVDClose(&info);
  // Neither name matches exactly, so byte order decides: "B" is 0x42 and "b" is 0x62.
  ASSERT_TRUE(DVDOpen("CASE/b.TXT", &info));
  EXPECT_EQ(info.length, 2u) << "\"B.txt\" sorts before \"b.txt\"";
  DVDClose(&info);
}

TEST_F(DiscLookupTest, AMissingDiscDirectoryIsADriveWithNoDisc) {
  EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_END);
  // The new directory counts from the next DVDInit, which reports a missing one through the drive
  // status. Mounting the real directory again brings the entries back.
  HostGetOptions().disc = m_sRoot + "/nothing-here";
  DVDInit();
  EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_NO_DISK);
  EXPECT_EQ(DVDConvertPathToEntrynum("Shell/Vars.vqs"), -1);
  Remount();
  EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_END);
  EXPECT_GE(DVDConvertPathToEntrynum("Shell/Vars.vqs"), 0);
}
}  // namespace
