// Power requests while save data is busy: a save waiting on the flash memory finishes whole
// before the power goes; a request during a storage-error message waits for its answer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Support/AudioTestEnvironment.h"
#include "Console/Host/Options.h"
#include "Console/NAND/NAND.h"
#include "Console/NAND/NANDHost.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/Core/ThreadMutex.h"
#include "System/IO/MemCardProcess.h"
#include "System/Memory/Memory.h"
#include "System/Platform/LotCheck.h"
#include "Table/Table.h"

namespace {
const u32 kCareerBytes = 75776;

// Both heap names are aliases of HeapTest, so code that asks for them by name gets memory without
// heaps of their own.
class CSavePowerEnvironment : public CTableTestEnvironment {
 public:
  void SetUp() override {
    CTableTestEnvironment::SetUp();
    MemAliasHeap(CStringToID("HeapTemp"), STRATEGY_LO_HI, CStringToID("HeapTest"));
    MemAliasHeap(CStringToID("HeapRwPngImage"), STRATEGY_LO_HI, CStringToID("HeapTest"));
    CScriptFunctions::Instantiate();
    CShManager::Instantiate()->m_cScreenMessageBox.Init();
  }
};
::testing::Environment* const s_pEnvironment = ::testing::AddGlobalTestEnvironment(new CSavePowerEnvironment);

// The bytes wrap modulo 256: Career(1) starts 1, 14, 27 and Career(2) starts 2, 15, 28. The two
// differ at each position, so a file mixing old and new data equals neither.
std::vector<u8> Career(u8 seed) {
  std::vector<u8> bytes(kCareerBytes);
  for (u32 i = 0; i < kCareerBytes; ++i) {
    bytes[i] = static_cast<u8>(seed + i * 13);
  }
  return bytes;
}

// The save screen, reduced to what one save over an existing career needs.
class CSaveScreen {
 public:
  explicit CSaveScreen(const std::vector<u8>& career)
      : m_pProcess(CreateMemCardProcess(CStringToID("Process_Save"))), m_aCareer(career) {
    m_pProcess->LaunchProcess();
  }
  ~CSaveScreen() { DestroyMemCardProcess(m_pProcess); }

  // A frame pumps the process once and then serves at most one request. The request is read and
  // cleared before the answer goes in, and a request left by a process that has just stopped is
  // still served.
  void Frame() {
    if (m_pProcess->IsRunning()) {
      m_pProcess->Pump();
    }
    if (!m_pProcess->HasPendingUIRequest()) {
      return;
    }
    const u32 request = m_pProcess->GetPendingUIRequest();
    m_pProcess->ClearPendingUIRequest();
    // Answer appends its words, so the count goes back to 0 first; otherwise they would land
    // behind the previous request's words.
    m_pProcess->m_NumUIArguments = 0;
    if (request == CStringToID("StartDirectoryRead")) {
      // The 8 matches the number of entries m_aNames has room for.
      Answer({0, 0, reinterpret_cast<uintptr_t>(m_aNames), 8, 76800});
    } else if (request == CStringToID("ProcessData")) {
      Answer({0, reinterpret_cast<uintptr_t>(kName), 0});
    } else if (request == CStringToID("ConfirmSave")) {
      Answer({});
    } else if (request == CStringToID("CallPreSaveFunctionsAndSetupSaveBuffer")) {
      // The hold starts here, not earlier, because the listing and the open have to complete
      // before the save gets this far. The next command issued after the answer is the one that
      // stays held.
      NANDHostHoldCommands(m_bHoldTheWrite);
      Answer({0, 0, 0, kCareerBytes, reinterpret_cast<uintptr_t>(m_aCareer.data()), 0, reinterpret_cast<uintptr_t>(kName)});
    }
  }
  // Frames until the process has issued its write, which the flash memory holds.
  void RunToTheWrite() {
    m_bHoldTheWrite = true;
    RunToTheCallResumingAt(25);
  }
  // Frames until the process waits on a call whose result the state resume takes.
  void RunToTheCallResumingAt(u32 resume) {
    // State 1 is the wait for a storage call, and word 0 of the argument list then holds the state
    // to resume at. There is no frame limit, so pass a state the save is bound to reach.
    while (!(m_pProcess->m_CurrentState == 1 && m_pProcess->m_pUIArgumentList[0] == resume)) {
      Frame();
      NANDHostWaitIdle();
    }
  }

  static constexpr const char* kName = "career.sav";
  CMemCardProcess* m_pProcess;

 private:
  // Pointers, sizes and flags travel in the same word type, and their order is the contract with
  // the process. The request completes with answer 0.
  void Answer(std::initializer_list<uintptr_t> words) {
    for (uintptr_t w : words) {
      m_pProcess->AddUIArgument(w);
    }
    m_pProcess->CompleteUIRequest(0);
  }
  char m_aNames[8 * kMemCardNameEntrySize] = {};
  // The process is handed a pointer into this vector, so its contents must stay put while a save
  // is running.
  std::vector<u8> m_aCareer;
  bool m_bHoldTheWrite = false;
};

class SavePowerTest : public testing::Test {
 protected:
  void SetUp() override {
    // In this style the child process starts the test program afresh and runs the test again up to
    // its death statement, SetUp included. That avoids forking while other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!CThreadManager::IsMainThread()) {
      CThreadManager::SetMainThreadID();
    }
    // The death test's child runs this again: both sides use the parent's directory.
    const bool bChild = !GTEST_FLAG_GET(internal_run_death_test).empty();
    // With a parent of process id 500, the parent takes 500 from getpid and the child takes 500
    // from getppid, so both name the same directory.
    m_sDir = "/tmp/vorn-save-power-" + std::to_string(bChild ? getppid() : getpid());
    // The parent fills the directory once. A child that did the same would repeat the wipe on
    // files the parent is going to inspect.
    if (!bChild) {
      std::filesystem::remove_all(m_sDir);
      std::filesystem::create_directories(m_sDir);
      Put("career.sav", Career(1));
      Put("banner.bin", std::vector<u8>(61600, 1));
    }
    // The option has to name the directory before NANDInit runs.
    HostGetOptions().nand = m_sDir;
    ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
    g_ResetIsAllowed = 1;
  }
  void TearDown() override {
    NANDHostWaitIdle();
    // The parent removes the directory, since it still has to read the career after the child has
    // ended.
    if (GTEST_FLAG_GET(internal_run_death_test).empty()) {
      std::filesystem::remove_all(m_sDir);
    }
  }
  void Put(const std::string& name, const std::vector<u8>& bytes) {
    std::ofstream(m_sDir + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<u8> Get(const std::string& name) {
    std::ifstream in(m_sDir + "/" + name, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string m_sDir;
};
}  // namespace

// The child holds the write, asks for power off, and lets the write go just before LotCheckUpdate,
// which has to see the save through and then exit with 0. Status 3 means it returned instead.
TEST_F(SavePowerTest, APowerRequestDuringAWriteLetsTheSaveFinishWhole) {
  EXPECT_EXIT(
      {
        CSaveScreen screen(Career(2));
        screen.RunToTheWrite();
        PowerOffCallback();
        LotCheckStatusRefresh(1);
        NANDHostHoldCommands(false);
        LotCheckUpdate();
        _exit(3);
      },
      testing::ExitedWithCode(0), "");
  // The parent reads what the child left on disk; a cut-off or mixed file would not equal
  // Career(2).
  EXPECT_EQ(Get("career.sav"), Career(2));
  // No second file with the .~ prefix may remain beside the finished save.
  EXPECT_FALSE(std::filesystem::exists(m_sDir + "/.~career.sav"));
}

// The child's status tells which step failed: 3, the message did not take the reset permission
// away; 4, the volume changed while the message was up; 5, the request did not end the process
// after the answer.
TEST_F(SavePowerTest, APowerRequestDuringACorruptStorageMessageWaitsForTheAnswer) {
  EXPECT_EXIT(
      {
        CTable::s_pGlobalTable->AddTable(CStringToID("MsgBox_FlashMemoryCorrupt"));
        CSaveScreen screen(Career(2));
        NANDHostFailCommand(2, NAND_RESULT_CORRUPT);  // the write
        for (int i = 0; i < 40; ++i) {
          // Forty frames are enough for the failed write to bring up the message, after which the
          // process stands waiting for its answer.
          screen.Frame();
          NANDHostWaitIdle();
        }
        if (g_ResetIsAllowed != 0) {
          _exit(3);
        }
        StartTestAudio();
        CMusic::Get()->SetVolume(E_MUSIC, 70.0f, 0.0f);
        PowerOffCallback();
        LotCheckStatusRefresh(1);
        LotCheckUpdate();
        if (CMusic::Get()->GetVolume(E_MUSIC) != 70.0f) {
          _exit(4);
        }
        CTable cAnswer;
        CScriptFunctions::g_pScriptFunctions->CallFunction(CStringToID("ScrRespondToMemCardError"), nullptr,
                                                           &cAnswer, false, false);
        screen.Frame();
        LotCheckUpdate();
        _exit(5);
      },
      testing::ExitedWithCode(0), "");
  // The write failed, so the career from SetUp must still be there byte for byte.
  EXPECT_EQ(Get("career.sav"), Career(1));
}

TEST_F(SavePowerTest, PowerAndResetDuringASaveOverAFolderEndWithStatusZero) {
  // A folder takes the career's name, so opening it as a file fails. The child repeats these two
  // lines, which rebuild the same empty folder.
  std::filesystem::remove(m_sDir + "/career.sav");
  std::filesystem::create_directory(m_sDir + "/career.sav");
  const struct {
    const char* m_pWhat;
    void (*m_fnPress)();
  } aCases[] = {
      {"power",
       [] {
         PowerOffCallback();
         LotCheckStatusRefresh(1);
         LotCheckUpdate();
       }},
      {"reset to the menu", [] { SetupForRestart(true); }},
  };
  for (const auto& c : aCases) {
    // Both ways of ending get a child and a save of their own, stopped while the open is still
    // outstanding. Status 3 means the press returned.
    EXPECT_EXIT(
        {
          CSaveScreen screen(Career(2));
          screen.RunToTheCallResumingAt(8);  // the open that finds no file
          c.m_fnPress();
          _exit(3);
        },
        testing::ExitedWithCode(0), "")
        << c.m_pWhat;
  }
  // Neither child may have deleted the folder or replaced it with a file.
  EXPECT_TRUE(std::filesystem::is_directory(m_sDir + "/career.sav"));
}
