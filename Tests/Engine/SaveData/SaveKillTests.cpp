// First saves into an empty flash folder, killed (SIGKILL) in a process of their own: after
// each kill the folder holds a whole banner or none and a whole career or none, and the next
// start and save write both whole. The child is this test program, running the disabled
// test below; VORN_SAVE_KILL_ROUNDS sets how many kills at random moments follow the kills
// after each flash command.
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Console/Host/Options.h"
#include "Console/NAND/NANDHost.h"
#include "Console/OS/OS.h"
#include "Game/HomeMenu/ProgramRun.h"
#include "SaveDataFixture.h"
#include "System/IO/wii/MemCardPlatformProcess.h"
#include "System/Platform/LotCheck.h"

namespace savedata_test {
namespace {
const char kCareer[] = "career.sav";
const char kChildTest[] = "SaveKillChild.DISABLED_FirstSave";
// The child's settings: its flash folder, the flash commands after which it kills itself
// (none: it saves to the end), and a file-size limit in bytes (none: no limit).
const char kDirVariable[] = "VORN_SAVE_KILL_DIR";
const char kKillAfterVariable[] = "VORN_SAVE_KILL_AFTER";
const char kFileLimitVariable[] = "VORN_SAVE_KILL_FILE_LIMIT";
// What the child prints once its engine is up, right before it saves, and once it saved.
const char kSaving[] = "saving\n";
const char kSaved[] = "SaveSuccess";
// How a child ended: by itself (exited) with status, or killed.
struct SChild {
  ProgramRun run;
  bool bSaving = false;  // it printed kSaving
  std::chrono::microseconds saveTime{0};  // from then to the save's end (or the child's)
};

// Runs the child on dir with the extra environment; once it says it saves, pKillAfter (when
// set) says how long to wait before killing it.
SChild RunChild(const std::string& dir, std::vector<std::string> environment,
                const std::chrono::microseconds* pKillAfter = nullptr) {
  SChild child;
  environment.push_back(std::string(kDirVariable) + "=" + dir);
  std::chrono::steady_clock::time_point saving;
  std::chrono::steady_clock::time_point saved;
  child.run = gRunWatched({"/proc/self/exe", "--gtest_also_run_disabled_tests", std::string("--gtest_filter=") + kChildTest},
                          environment, [&](pid_t, const std::string& output) {
                            if (child.bSaving && saved == saving && output.find(kSaved) != std::string::npos) {
                              saved = std::chrono::steady_clock::now();
                            }
                            if (child.bSaving || output.find(kSaving) == std::string::npos) {
                              return false;
                            }
                            child.bSaving = true;
                            saving = saved = std::chrono::steady_clock::now();
                            if (pKillAfter != nullptr) {
                              // The moment of the kill.
                              std::this_thread::sleep_for(*pKillAfter);
                            }
                            return pKillAfter != nullptr;
                          });
  if (child.bSaving) {
    const auto end = saved != saving ? saved : std::chrono::steady_clock::now();
    child.saveTime = std::chrono::duration_cast<std::chrono::microseconds>(end - saving);
  }
  return child;
}

class SaveKillTest : public SaveDataTest {
 protected:
  // The folder after a kill: a banner whole or none, a career whole or none; then a start and
  // a save write both whole and leave nothing else.
  void CheckAfterKill(const std::string& what) {
    const std::string dir = PathOf("");
    if (Exists("banner.bin")) {
      EXPECT_EQ(ReadFile("banner.bin").size(), sizeof(NANDBanner)) << what;
    }
    if (Exists(kCareer)) {
      EXPECT_EQ(ReadFile(kCareer), CareerBytes(5)) << what;
    }
    const SChild again = RunChild(dir, {});
    ASSERT_TRUE(again.run.exited && again.run.status == 0) << what << "\n" << again.run.output;
    EXPECT_EQ(ReadFile("banner.bin").size(), sizeof(NANDBanner)) << what;
    EXPECT_EQ(ReadFile(kCareer), CareerBytes(5)) << what;
    EXPECT_EQ(Files(), (std::vector<std::string>{"banner.bin", kCareer})) << what;
    for (const std::string& name : Files()) {
      std::filesystem::remove(PathOf(name));
    }
  }
};
}  // namespace

// The child: one first save of career 5 as the save screen makes it.
TEST(SaveKillChild, DISABLED_FirstSave) {
  const char* pDir = std::getenv(kDirVariable);
  ASSERT_NE(pDir, nullptr);
  if (const char* pLimit = std::getenv(kFileLimitVariable)) {
    const rlim_t limit = std::strtoull(pLimit, nullptr, 10);
    const rlimit bytes = {limit, limit};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &bytes), 0);
  }
  const char* pKillAfter = std::getenv(kKillAfterVariable);
  const u32 uKillAfter = pKillAfter != nullptr ? static_cast<u32>(std::strtoul(pKillAfter, nullptr, 10)) : ~0u;
  // As the program starts: OSInit sets how signals are taken (a file-size limit among them).
  OSInit();
  HostGetOptions().nand = pDir;
  ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
  gs_pCurrentFileName = nullptr;
  MemCardForgetOpenFile();
  g_ResetIsAllowed = 1;
  std::fputs(kSaving, stdout);
  std::fflush(stdout);
  CSaveOwner owner(kCareer, CareerBytes(5));
  for (bool bRunning = true; bRunning;) {
    bRunning = owner.Frame();
    NANDHostWaitIdle();
    if (NANDHostGetCommandCount() >= uKillAfter) {
      raise(SIGKILL);
    }
  }
  std::printf("%s\n", owner.Requests().back().c_str());
  std::fflush(stdout);
}

TEST_F(SaveKillTest, AKillAfterAnyFlashCommandLeavesWholeFilesOrNone) {
  for (u32 after = 0;; ++after) {
    const SChild child = RunChild(PathOf(""), {std::string(kKillAfterVariable) + "=" + std::to_string(after)});
    ASSERT_TRUE(child.bSaving) << child.run.output;
    const std::string what = "killed after command " + std::to_string(after);
    CheckAfterKill(what);
    if (child.run.exited) {
      // Past the save's last command: it ended by itself, saved.
      EXPECT_EQ(child.run.status, 0) << child.run.output;
      EXPECT_NE(child.run.output.find(kSaved), std::string::npos) << child.run.output;
      EXPECT_GT(after, 10u) << "a first save takes more commands";
      break;
    }
  }
}

TEST_F(SaveKillTest, KillsAtRandomMomentsLeaveWholeFilesOrNone) {
  // How long a whole save takes here, from its start to the child's end.
  const SChild whole = RunChild(PathOf(""), {});
  ASSERT_TRUE(whole.run.exited && whole.run.status == 0) << whole.run.output;
  const std::chrono::microseconds span = whole.saveTime;
  for (const std::string& name : Files()) {
    std::filesystem::remove(PathOf(name));
  }
  const char* pRounds = std::getenv("VORN_SAVE_KILL_ROUNDS");
  const int iRounds = pRounds != nullptr ? std::atoi(pRounds) : 8;
  std::mt19937 random(std::random_device{}());
  int iKilledMidSave = 0;
  int iLeftHalfDone = 0;  // a banner without its career, or hidden working copies
  for (int i = 0; i < iRounds; ++i) {
    const std::chrono::microseconds moment(std::uniform_int_distribution<s64>(0, span.count())(random));
    const SChild child = RunChild(PathOf(""), {}, &moment);
    iKilledMidSave += child.run.output.find(kSaved) == std::string::npos ? 1 : 0;
    iLeftHalfDone += Files() != std::vector<std::string>{} && Files() != std::vector<std::string>{"banner.bin", kCareer};
    CheckAfterKill("killed " + std::to_string(moment.count()) + " us into the save");
  }
  std::printf("%d of %d kills came before the save's end, %d left it half done; a save takes %lld us\n",
              iKilledMidSave, iRounds, iLeftHalfDone, static_cast<long long>(span.count()));
}

TEST_F(SaveKillTest, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
  const SChild child = RunChild(PathOf(""), {std::string(kFileLimitVariable) + "=4096"});
  ASSERT_TRUE(child.run.exited) << "ended by a signal\n" << child.run.output;
  EXPECT_EQ(child.run.status, 0) << child.run.output;
  EXPECT_NE(child.run.output.find("SaveGaveUp"), std::string::npos) << child.run.output;
  CheckAfterKill("after the save that met the limit");
}
}  // namespace savedata_test
