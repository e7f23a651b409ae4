// The flash memory on a host directory: names, files through their working copies, limits,
// and the faults tests inject.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Console/Host/Options.h"
#include "Console/NAND/NAND.h"
#include "Console/NAND/NANDHost.h"

namespace {
// Runs asynchronous NAND commands on a new temporary directory for each NANDTest and checks both
// their answers and the files left on the host. A call answers at once whether the command was
// taken; the outcome comes later through Callback, which leaves it in s_Result. Done joins the two
// steps by waiting until the commands are idle. Faults are armed just before the command they are
// to hit, and a second NANDInit plays the restart after a power cut. The name and banner tests
// need no directory and stand outside the fixture.
std::atomic<s32> s_Result{0};
// Read by the power-cut test, where a count still at 0 shows that no callback came.
std::atomic<int> s_Calls{0};

void Callback(s32 result, NANDCommandBlock*) {
  s_Result = result;
  ++s_Calls;
}

class NANDTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/vorn-nand-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_root = pattern;
    // One level below m_root, so a file that escaped through ../ would land in m_root, where a
    // test can look for it and TearDown removes it.
    m_dir = m_root + "/nand";
    HostGetOptions().nand = m_dir;
    // Limits are set anew because TheBlockAndFileLimits lowers them for itself.
    NANDHostSetLimits(2048, 64);
    ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
    s_Calls = 0;
  }
  void TearDown() override {
    // A command still running could touch the files while they are being removed.
    NANDHostWaitIdle();
    std::filesystem::remove_all(m_root);
  }

  // Waits for the command taken by the call; the callback's result.
  s32 Done(s32 taken) {
    EXPECT_EQ(taken, NAND_RESULT_OK);
    NANDHostWaitIdle();
    // This is the result of the last callback that ran. Commands that may get no callback, as
    // after a power cut, are therefore checked without Done.
    return s_Result;
  }
  // Reads the host file directly, past the NAND calls. A missing file gives an empty string too,
  // so use HostFiles where the difference matters.
  std::string Read(const std::string& name) const {
    std::ifstream in(m_dir + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Plants a file behind the NAND calls' back; the temporary stream is closed, and so flushed, at
  // the end of the statement.
  void Put(const std::string& name, const std::string& text) const {
    std::ofstream(m_dir + "/" + name, std::ios::binary) << text;
  }
  std::vector<std::string> HostFiles() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(m_dir)) {
      names.push_back(e.path().filename().string());
    }
    // A directory iterator gives no fixed order, and the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Opens, writes and, if asked, closes. The answer is the open's error, or else the write's
  // result: the number of bytes written or an error code. With bClose false, m_file stays open for
  // the caller to close.
  s32 Write(const char* name, const std::string& text, bool bClose = true) {
    s32 r = Done(NANDOpenAsync(name, &m_file, NAND_ACCESS_WRITE, Callback, &m_block));
    if (r != NAND_RESULT_OK) {
      return r;
    }
    r = Done(NANDWriteAsync(&m_file, text.data(), static_cast<u32>(text.size()), Callback, &m_block));
    if (bClose) {
      // The close is expected to succeed even after a short or failed write; whether the new data
      // took effect shows in the host file.
      EXPECT_EQ(Done(NANDCloseAsync(&m_file, Callback, &m_block)), NAND_RESULT_OK);
    }
    return r;
  }

  std::string m_root;
  std::string m_dir;
  // One block serves all commands of a test, so each must finish before the next starts, or the
  // call answers busy.
  NANDCommandBlock m_block{};
  NANDFileInfo m_file{};
};
}  // namespace

TEST(NANDNameTest, OnlyPlainSaveNamesAndTheBannerAreAccepted) {
  // Twelve characters before .sav is the longest name taken; the list below has one of thirteen.
  for (const char* name : {"banner.bin", "a.sav", "123456789012.sav", "My Career_1-.sav"}) {
    EXPECT_TRUE(NANDHostIsValidName(name)) << name;
  }
  // Besides paths and control characters, this refuses .~a.sav, the form that files not yet closed
  // have on the host.
  for (const char* name : {"", ".sav", "../x", "../x.sav", "a/b.sav", "a\\b.sav", "1234567890123.sav", "a.SAV",
                           "a.sav.sav", "tab\t.sav", "nl\n.sav", ".~a.sav", "banner.bin/", "x.txt", "a..sav"}) {
    EXPECT_FALSE(NANDHostIsValidName(name)) << name;
  }
  EXPECT_FALSE(NANDHostIsValidName(nullptr));
}

TEST_F(NANDTest, ARefusedNameReachesNoHostFile) {
  for (const char* name : {"../x", "../x.sav", "a/b.sav", ""}) {
    EXPECT_EQ(Done(NANDCreateAsync(name, 0x30, 0, Callback, &m_block)), NAND_RESULT_INVALID) << name;
    EXPECT_EQ(Done(NANDOpenAsync(name, &m_file, NAND_ACCESS_WRITE, Callback, &m_block)), NAND_RESULT_INVALID) << name;
    EXPECT_EQ(Done(NANDDeleteAsync(name, Callback, &m_block)), NAND_RESULT_INVALID) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(m_root + "/x"));
  EXPECT_FALSE(std::filesystem::exists(m_root + "/x.sav"));
  EXPECT_TRUE(HostFiles().empty());
}

TEST_F(NANDTest, CreateWriteReadCloseAndDelete) {
  EXPECT_EQ(Done(NANDCreateAsync("a.sav", 0x30, 0, Callback, &m_block)), NAND_RESULT_OK);
  EXPECT_EQ(Done(NANDCreateAsync("a.sav", 0x30, 0, Callback, &m_block)), NAND_RESULT_EXISTS);
  EXPECT_EQ(Write("a.sav", "hello"), 5);
  EXPECT_EQ(Read("a.sav"), "hello");
  char buffer[16] = {};
  EXPECT_EQ(Done(NANDOpenAsync("a.sav", &m_file, NAND_ACCESS_READ, Callback, &m_block)), NAND_RESULT_OK);
  // Asks for 16 bytes and gets 5, the length of the file. The buffer was zeroed, so the text read
  // into it ends properly for the string below.
  EXPECT_EQ(Done(NANDReadAsync(&m_file, buffer, sizeof(buffer), Callback, &m_block)), 5);
  EXPECT_EQ(std::string(buffer), "hello");
  EXPECT_EQ(Done(NANDCloseAsync(&m_file, Callback, &m_block)), NAND_RESULT_OK);
  EXPECT_EQ(Done(NANDOpenAsync("b.sav", &m_file, NAND_ACCESS_READ, Callback, &m_block)), NAND_RESULT_NO_FILE);
  EXPECT_EQ(Done(NANDDeleteAsync("a.sav", Callback, &m_block)), NAND_RESULT_OK);
  EXPECT_EQ(Done(NANDDeleteAsync("a.sav", Callback, &m_block)), NAND_RESULT_NO_FILE);
  EXPECT_TRUE(HostFiles().empty());
}

TEST_F(NANDTest, AWriteTakesEffectOnlyAtTheClose) {
  Put("a.sav", "old contents");
  EXPECT_EQ(Write("a.sav", "new", false), 3);
  EXPECT_EQ(Read("a.sav"), "old contents");
  EXPECT_EQ(Done(NANDSafeCloseAsync(&m_file, Callback, &m_block)), NAND_RESULT_OK);
  EXPECT_EQ(Read("a.sav"), "new contents");  // written in place from the start, as the console does
  EXPECT_EQ(HostFiles(), std::vector<std::string>{"a.sav"});
}

TEST_F(NANDTest, AWriteCutShortOrFailedLeavesTheOldFile) {
  Put("a.sav", "old");
  // Lets 2 of the 5 bytes through, for one write only: the next Write goes in whole.
  NANDHostCutNextWrite(2);
  EXPECT_EQ(Write("a.sav", "newer"), 2);
  EXPECT_EQ(Read("a.sav"), "old");
  EXPECT_EQ(Write("a.sav", "n"), 1);  // a whole write goes in
  // One byte over the start of the old text: n followed by ld.
  EXPECT_EQ(Read("a.sav"), "nld");
  // The count starts at 0, which is the open, so 1 hits the write.
  NANDHostFailCommand(1, NAND_RESULT_DATA_ERROR);  // the write after the open
  EXPECT_EQ(Write("a.sav", "newer"), NAND_RESULT_DATA_ERROR);
  EXPECT_EQ(Read("a.sav"), "nld");
  EXPECT_EQ(HostFiles(), std::vector<std::string>{"a.sav"});
}

TEST_F(NANDTest, APowerCutMidWriteLeavesTheOldFileAndTheRestartCleansUp) {
  Put("a.sav", "old");
  ASSERT_EQ(Done(NANDOpenAsync("a.sav", &m_file, NAND_ACCESS_WRITE, Callback, &m_block)), NAND_RESULT_OK);
  // With 0 the power goes at the very next command.
  NANDHostCutPower(0);
  // The open's callback has already counted, so start again from 0.
  s_Calls = 0;
  ASSERT_EQ(NANDWriteAsync(&m_file, "newer", 5, Callback, &m_block), NAND_RESULT_OK);
  NANDHostWaitIdle();
  EXPECT_TRUE(NANDHostIsPowerCut());
  EXPECT_EQ(s_Calls, 0);
  EXPECT_EQ(NANDCloseAsync(&m_file, Callback, &m_block), NAND_RESULT_OK);  // taken, never done
  NANDHostWaitIdle();
  EXPECT_EQ(s_Calls, 0);
  // The restart drops the unfinished working copy, which leaves a.sav as the single file.
  ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
  EXPECT_EQ(Read("a.sav"), "old");
  EXPECT_EQ(HostFiles(), std::vector<std::string>{"a.sav"});
}

TEST_F(NANDTest, TheBlockAndFileLimits) {
  NANDHostSetLimits(2, 2);
  u32 answer = 0;
  EXPECT_EQ(Done(NANDCheckAsync(2, 2, &answer, Callback, &m_block)), NAND_RESULT_OK);
  EXPECT_EQ(answer, 0u);
  // One block and one file too many. The command itself succeeds, and the shortages come back as
  // flags combined in answer.
  EXPECT_EQ(Done(NANDCheckAsync(3, 3, &answer, Callback, &m_block)), NAND_RESULT_OK);
  EXPECT_EQ(answer, static_cast<u32>(NAND_CHECK_NO_BLOCKS | NAND_CHECK_NO_FILES));
  EXPECT_EQ(Done(NANDCreateAsync("a.sav", 0x30, 0, Callback, &m_block)), NAND_RESULT_OK);
  EXPECT_EQ(Done(NANDCreateAsync("b.sav", 0x30, 0, Callback, &m_block)), NAND_RESULT_OK);
  EXPECT_EQ(Done(NANDCreateAsync("c.sav", 0x30, 0, Callback, &m_block)), NAND_RESULT_NO_ENTRIES);
  // One byte beyond two blocks needs a third, which the limit of 2 refuses. Exactly two blocks fit
  // at the end of this test, so the empty b.sav takes none.
  const std::string big(2 * NAND_BLOCK_SIZE + 1, 'x');
  EXPECT_EQ(Write("a.sav", big), NAND_RESULT_NO_BLOCKS);
  EXPECT_EQ(Read("a.sav"), "");
  EXPECT_EQ(Write("a.sav", std::string(2 * NAND_BLOCK_SIZE, 'x')), static_cast<s32>(2 * NAND_BLOCK_SIZE));
}

TEST_F(NANDTest, TheListingHoldsSaveFilesSortedAndTheBanner) {
  // notes.txt has the wrong ending and waytoolongname1 has 15 characters, so neither is listed.
  for (const char* name : {"b.sav", "a.sav", "notes.txt", "waytoolongname1.sav"}) {
    Put(name, "x");
  }
  // The banner must have its full size to be listed.
  Put("banner.bin", std::string(sizeof(NANDBanner), 'x'));
  char path[NAND_MAX_PATH];
  ASSERT_EQ(NANDGetCurrentDir(path), NAND_RESULT_OK);
  u32 count = 0;
  // Without a buffer the call gives just the count: two saves and the banner.
  ASSERT_EQ(NANDReadDir(path, nullptr, &count), NAND_RESULT_OK);
  ASSERT_EQ(count, 3u);
  std::vector<char> names(count * (NAND_MAX_NAME + 1));
  // Goes in as the room in the buffer and comes back as the number of names written, so the banner
  // is left out here.
  count = 2;
  EXPECT_EQ(Done(NANDReadDirAsync(path, names.data(), &count, Callback, &m_block)), NAND_RESULT_OK);
  ASSERT_EQ(count, 2u);
  EXPECT_STREQ(names.data(), "a.sav");
  // Names are packed end to end, not in slots of equal size: a.sav and its closing zero take 6
  // bytes.
  EXPECT_STREQ(names.data() + 6, "b.sav");
  EXPECT_EQ(NANDReadDir("/elsewhere", nullptr, &count), NAND_RESULT_INVALID);
}

TEST_F(NANDTest, ACreatedFileTakesItsNameOnlyWhenClosedAndAPowerCutBeforeLeavesNothing) {
  u32 count = 0;
  EXPECT_EQ(Done(NANDCreateAsync("a.sav", 0x30, 0, Callback, &m_block)), NAND_RESULT_OK);
  EXPECT_EQ(Done(NANDCreateAsync("banner.bin", 0x34, 0, Callback, &m_block)), NAND_RESULT_OK);
  // Until the first written close, a created file exists on the host only under its .~ name.
  EXPECT_EQ(HostFiles(), (std::vector<std::string>{".~a.sav", ".~banner.bin"}));
  ASSERT_EQ(NANDReadDir("/save", nullptr, &count), NAND_RESULT_OK);
  EXPECT_EQ(count, 2u) << "created files are listed";
  EXPECT_EQ(Done(NANDOpenAsync("a.sav", &m_file, NAND_ACCESS_READ, Callback, &m_block)), NAND_RESULT_OK);
  // Opening for reading and closing again does not give the file its final name; the Write below
  // does.
  EXPECT_EQ(Done(NANDCloseAsync(&m_file, Callback, &m_block)), NAND_RESULT_OK);
  EXPECT_EQ(Write("a.sav", "hello"), 5);
  EXPECT_EQ(HostFiles(), (std::vector<std::string>{".~banner.bin", "a.sav"}));
  EXPECT_EQ(Read("a.sav"), "hello");
  // The banner's write is cut off by the power: at the next start it was never there.
  ASSERT_EQ(Done(NANDOpenAsync("banner.bin", &m_file, NAND_ACCESS_WRITE, Callback, &m_block)), NAND_RESULT_OK);
  NANDHostCutPower(0);
  ASSERT_EQ(NANDWriteAsync(&m_file, "x", 1, Callback, &m_block), NAND_RESULT_OK);
  NANDHostWaitIdle();
  ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
  EXPECT_EQ(HostFiles(), std::vector<std::string>{"a.sav"});
  // A failed write leaves a created file created, and empty; deleting it leaves nothing.
  EXPECT_EQ(Done(NANDCreateAsync("b.sav", 0x30, 0, Callback, &m_block)), NAND_RESULT_OK);
  NANDHostCutNextWrite(1);
  EXPECT_EQ(Write("b.sav", "hello"), 1);
  // The cut write was dropped, but the file made by the create is still there.
  EXPECT_EQ(Done(NANDCreateAsync("b.sav", 0x30, 0, Callback, &m_block)), NAND_RESULT_EXISTS);
  EXPECT_EQ(Done(NANDDeleteAsync("b.sav", Callback, &m_block)), NAND_RESULT_OK);
  EXPECT_EQ(HostFiles(), std::vector<std::string>{"a.sav"});
}

TEST_F(NANDTest, ABannerFileThatIsNoWholeBannerCountsAsMissing) {
  const std::string banner(sizeof(NANDBanner), 'b');
  // Empty, too short, and one byte too long: the size must match exactly.
  for (const std::string& broken : {std::string(), std::string(100, 'x'), banner + "x"}) {
    Put("banner.bin", broken);
    u32 count = 0;
    ASSERT_EQ(NANDReadDir("/save", nullptr, &count), NAND_RESULT_OK);
    EXPECT_EQ(count, 0u) << broken.size();
    EXPECT_EQ(Done(NANDOpenAsync("banner.bin", &m_file, NAND_ACCESS_READ, Callback, &m_block)), NAND_RESULT_NO_FILE);
    EXPECT_EQ(Read("banner.bin"), broken) << "left as it is until written again";
    // Succeeds although the host file is there, because a broken banner counts as missing.
    EXPECT_EQ(Done(NANDCreateAsync("banner.bin", 0x34, 0, Callback, &m_block)), NAND_RESULT_OK);
    EXPECT_EQ(Write("banner.bin", banner), static_cast<s32>(banner.size()));
    EXPECT_EQ(Read("banner.bin"), banner);
    ASSERT_EQ(NANDReadDir("/save", nullptr, &count), NAND_RESULT_OK);
    EXPECT_EQ(count, 1u);
  }
}

TEST_F(NANDTest, ABlockInUseAndInjectedBusyAnswersAnswerBusy) {
  // Holding keeps the first command waiting, so m_block is still in use when the second call
  // comes.
  NANDHostHoldCommands(true);
  EXPECT_EQ(NANDCreateAsync("a.sav", 0x30, 0, Callback, &m_block), NAND_RESULT_OK);
  EXPECT_EQ(NANDCreateAsync("b.sav", 0x30, 0, Callback, &m_block), NAND_RESULT_BUSY);
  NANDHostHoldCommands(false);
  NANDHostWaitIdle();
  // The next two calls answer busy although the block is free, and the third is taken.
  NANDHostInjectBusy(2);
  EXPECT_EQ(NANDCreateAsync("b.sav", 0x30, 0, Callback, &m_block), NAND_RESULT_BUSY);
  EXPECT_EQ(NANDCreateAsync("b.sav", 0x30, 0, Callback, &m_block), NAND_RESULT_BUSY);
  EXPECT_EQ(Done(NANDCreateAsync("b.sav", 0x30, 0, Callback, &m_block)), NAND_RESULT_OK);
}

TEST(NANDBannerTest, TheBannerHoldsTitleAndComment) {
  static NANDBanner banner;
  const u16 title[] = {'T', 'i', 0};
  const u16 comment[] = {'C', 0};
  NANDInitBanner(&banner, 0, title, comment);
  EXPECT_EQ(banner.signature, static_cast<u32>(NAND_BANNER_SIGNATURE));
  // comment[0] holds the title and comment[1] the comment line, each ended by a zero.
  EXPECT_EQ(banner.comment[0][1], 'i');
  EXPECT_EQ(banner.comment[0][2], 0);
  EXPECT_EQ(banner.comment[1][0], 'C');
  EXPECT_EQ(banner.bannerTexture[0], 0);
}
