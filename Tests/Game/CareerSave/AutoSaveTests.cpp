/*
 * Runs the autosave manager against a NAND kept in a temporary host directory, then checks the
 * save file, the dirty flags, the heap and the messages shown. A test starts a save with
 * InitiateSave, and RunSave drives it frame by frame through Update while a false clock moves on.
 * The fixture holds the career's bytes before and after a change of cash, so comparing the file
 * with both tells whether the save took place. The manager, the global table and the clock pointer
 * are shared by the whole program, so TearDown has to undo what SetUp changed.
 */
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CareerSaveFixture.h"
#include "Console/Host/Options.h"
#include "Console/NAND/NAND.h"
#include "Console/NAND/NANDHost.h"
#include "Game/Code/AutoSaveManager.h"
#include "Game/Code/CareerSaveData.h"
#include "Game/Code/DataDirty.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "System/IO/MemCardProcess.h"
#include "System/IO/wii/MemCardPlatformProcess.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"

namespace career_save_test {
namespace {

// Milliseconds. CSystem takes a plain function pointer, which cannot reach a fixture member, so
// the time lives here. It moves only where the fixture moves it, which makes measured times exact.
u32 s_Clock = 0;
u32 FakeClock() { return s_Clock; }

std::vector<u32>& NoticeShownAt() {
  static std::vector<u32> s_Times;
  return s_Times;
}
std::vector<u32>& NoticeHiddenAt() {
  static std::vector<u32> s_Times;
  return s_Times;
}

int TestShowNotice(CNamedClass*, CTable*) {
  NoticeShownAt().push_back(s_Clock);
  return 1;
}
int TestHideNotice(CNamedClass*, CTable*) {
  NoticeHiddenAt().push_back(s_Clock);
  return 1;
}
// The pair of null pointers ends the list. The names have to match the ids that SetUp hands to
// Initialize.
CScriptFuncEntry s_aFuncNoticeTest[] = {
    {"TestShowNotice", TestShowNotice}, {"TestHideNotice", TestHideNotice}, {nullptr, nullptr}};
CScriptFuncTable s_cFuncNoticeTest(s_aFuncNoticeTest);

// Both arrays go by the same index. SetUp gives each box its own name as its text, so the text on
// screen tells which box was opened.
const char* const kBoxes[] = {"AutosaveOffBox", "AutosaveOffSpecialBox", "StorageChangedBox", "AutosaveErrorBox"};
const u32 kBoxIDs[] = {0x902E2B3C, 0xAE7969F5, 0x6449022B, 0x9190B32C};

class AutoSaveTest : public CareerSaveTest {
 protected:
  void SetUp() override {
    CareerSaveTest::SetUp();
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/vorn-autosave-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_sRoot = pattern;
    // The directory and the limits are set before NANDInit, which starts the NAND with them.
    HostGetOptions().nand = m_sRoot + "/nand";
    NANDHostSetLimits(2048, 64);
    ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
    // The current file name and the open file are globals and could still refer to the previous
    // test's directory.
    gs_pCurrentFileName = nullptr;
    MemCardForgetOpenFile();
    m_SavedClock = CSystem::s_pGetTickMs;
    CSystem::s_pGetTickMs = FakeClock;
    s_Clock = 1000;
    NoticeShownAt().clear();
    NoticeHiddenAt().clear();
    for (int i = 0; i < 4; ++i) {
      Global()->AddTable(kBoxIDs[i])->AddString(ID("MessageText"), kBoxes[i]);
    }
    Manager()->Initialize(ID("TestShowNotice"), ID("TestHideNotice"));
    Manager()->m_bHasNotifiedOfDisable = true;
    Manager()->m_bUseSpecialMessageBox = false;
    Manager()->m_bNeedToCallEndFunction = false;
    // The order matters: the old bytes are built and written before the cash changes, the new ones
    // after it. An autosave of the career as it now stands must give exactly m_New.
    m_Old = BuildFile();
    WriteSave("Ann.sav", m_Old);
    Career()->AddInteger(ID("Cash"), 5000);
    m_New = BuildFile();
    Manager()->EnableAutosave("Ann.sav");
    // Clearing first leaves 0x01 as the only flag set, the value that the tests of a failed save
    // expect to find again.
    gClearDirtyData();
    gSetDataDirty(0x01);
    // Measured last, so that everything SetUp allocated is part of the starting value.
    m_HeapUsed = MemGetHeapUsedMemory(ID("HeapTest"));
  }

  void TearDown() override {
    // Running NAND commands have to finish before the process and the buffer they may be using are
    // freed.
    NANDHostWaitIdle();
    DestroyMemCardProcess(Manager()->m_pCurrentProcess);
    Manager()->m_pCurrentProcess = nullptr;
    MemFree(Manager()->m_pSaveBuffer);
    Manager()->m_pSaveBuffer = nullptr;
    Manager()->m_bAutoSaveEnabled = false;
    CSystem::s_pGetTickMs = m_SavedClock;
    for (u32 id : kBoxIDs) {
      Global()->Delete(id);
    }
    CShManager::Get()->m_cScreenMessageBox.ExitMessage();
    std::filesystem::remove_all(m_sRoot);
    CareerSaveTest::TearDown();
  }

  static CAutoSaveManager* Manager() { return CAutoSaveManager::Get(); }

  void WriteSave(const std::string& name, const std::vector<u8>& bytes) const {
    std::ofstream(m_sRoot + "/nand/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<u8> ReadSave(const std::string& name) const {
    // A file that cannot be opened gives an empty vector, so a missing save fails the comparisons
    // instead of stopping the test.
    std::ifstream in(m_sRoot + "/nand/" + name, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Frames 100 ms apart until the process has gone and the notice is hidden; false when
  // that takes more than the frames.
  bool RunSave(int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      Manager()->Update();
      NANDHostWaitIdle();
      // After a power cut the process may never finish, so the loop gives up at once instead of
      // using up its frames.
      if (NANDHostIsPowerCut()) {
        return false;
      }
      // The process is usually gone long before the notice may be hidden, so both are awaited. The
      // result says nothing about whether the write succeeded.
      if (Manager()->m_pCurrentProcess == nullptr && !Manager()->m_bNeedToCallEndFunction) {
        return true;
      }
      s_Clock += 100;
    }
    return false;
  }

  // The text of the box on screen, "" for none.
  static std::string ShownBox() {
    CShMessageBox& box = CShManager::Get()->m_cScreenMessageBox;
    // The text is copied before the box is closed. Closing it means that a second call gives ""
    // unless a box was opened in between.
    const std::string text = box.IsActive() && box.m_iNumStrings > 0 ? box.m_aString[0].m_pStringBuffer : "";
    box.ExitMessage();
    return text;
  }

  std::string m_sRoot;
  u32 (*m_SavedClock)() = nullptr;
  std::vector<u8> m_Old;
  std::vector<u8> m_New;
  u32 m_HeapUsed = 0;
};

TEST_F(AutoSaveTest, OneSaveAtATimeWritesTheCareerAndClearsTheFlags) {
  Manager()->InitiateSave();
  CMemCardProcess* first = Manager()->m_pCurrentProcess;
  Manager()->InitiateSave();
  EXPECT_EQ(Manager()->m_pCurrentProcess, first);
  ASSERT_TRUE(RunSave());
  EXPECT_EQ(ReadSave("Ann.sav"), m_New);
  EXPECT_EQ(gIsDataDirty(), 0u);
  EXPECT_EQ(MemGetHeapUsedMemory(ID("HeapTest")), m_HeapUsed);
  EXPECT_EQ(PreSaveCalls(), 3);  // the two files of the fixture, then the autosave
}

TEST_F(AutoSaveTest, TheNoticeStaysUpThreeSecondsFromTheStart) {
  Manager()->InitiateSave();
  ASSERT_TRUE(RunSave());
  // Frames come 100 ms apart, so one falls on exactly 3,000 ms. The expected 3,100 shows that the
  // notice needs more than three seconds, not just three.
  ASSERT_EQ(NoticeShownAt().size(), 1u);
  ASSERT_EQ(NoticeHiddenAt().size(), 1u);
  // The save itself took far less; the first frame past 3,000 ms hides it.
  EXPECT_EQ(NoticeHiddenAt()[0] - NoticeShownAt()[0], 3100u);
}

TEST_F(AutoSaveTest, AFailedWriteFreesTheBufferAndKeepsTheFlags) {
  // Open, then the write fails for want of room.
  NANDHostFailCommand(1, NAND_RESULT_NO_BLOCKS);
  Manager()->InitiateSave();
  ASSERT_TRUE(RunSave());
  // The flag stays set, so the career still counts as not saved.
  EXPECT_EQ(gIsDataDirty(), 0x01u);
  EXPECT_EQ(MemGetHeapUsedMemory(ID("HeapTest")), m_HeapUsed);
  EXPECT_EQ(NoticeHiddenAt().size(), 1u);
}

TEST_F(AutoSaveTest, ACareerTooLargeIsNotWrittenAndKeepsTheFlags) {
  // 400 strings of 200 characters add 80,000 characters to the career.
  CTable* big = Career()->AddTable(ID("Big"));
  const std::string text(200, 'x');
  for (int i = 0; i < 400; ++i) {
    big->AddStringToTail(text.c_str());
  }
  Manager()->InitiateSave();
  ASSERT_TRUE(RunSave());
  EXPECT_EQ(ReadSave("Ann.sav"), m_Old);
  EXPECT_EQ(gIsDataDirty(), 0x01u);
  EXPECT_EQ(NoticeHiddenAt().size(), 1u);
}

TEST_F(AutoSaveTest, WhileDisabledThePlayerIsToldOnceUntilAskedAgain) {
  CTable params;
  CScriptFunctions::g_pScriptFunctions->CallFunction(ID("ScrDisableAutosave"), nullptr, &params, false, false);
  EXPECT_FALSE(Global()->GetBoolean(ID("AutoSaveEnabled"), true));
  Manager()->InitiateSave();
  EXPECT_EQ(Manager()->m_pCurrentProcess, nullptr);
  EXPECT_EQ(ShownBox(), "AutosaveOffBox");
  Manager()->InitiateSave();
  EXPECT_EQ(ShownBox(), "");
  // Switched off quietly: nothing to tell.
  Manager()->EnableAutosave("Ann.sav");
  // With this value set to true, the same script call switches autosave off without a message
  // later on.
  params.AddBoolean(0x3E741F8D, true);
  CScriptFunctions::g_pScriptFunctions->CallFunction(ID("ScrDisableAutosave"), nullptr, &params, false, false);
  Manager()->InitiateSave();
  EXPECT_EQ(ShownBox(), "");
}

TEST_F(AutoSaveTest, AnotherCareersDeletionLeavesAutosaveOn) {
  // Only the name of the file in use switches autosave off.
  Manager()->DisableAutosaveForCareer("Bob.sav");
  EXPECT_TRUE(Manager()->m_bAutoSaveEnabled);
  Manager()->DisableAutosaveForCareer("Ann.sav");
  EXPECT_FALSE(Manager()->m_bAutoSaveEnabled);
}

TEST_F(AutoSaveTest, APowerCutAtAnyStepLeavesTheOldOrTheNewCareerWhole) {
  int sawNew = 0;
  for (u32 cut = 0; cut < 6; ++cut) {
    // Each round starts again from the old file, so one cut cannot affect the result of the next.
    WriteSave("Ann.sav", m_Old);
    ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
    gs_pCurrentFileName = nullptr;
    MemCardForgetOpenFile();
    NANDHostCutPower(cut);
    Manager()->InitiateSave();
    const bool finished = RunSave();
    // An interrupted save leaves its process and buffer behind. While a process exists
    // InitiateSave starts no other, so the next round would test nothing without this.
    DestroyMemCardProcess(Manager()->m_pCurrentProcess);
    Manager()->m_pCurrentProcess = nullptr;
    MemFree(Manager()->m_pSaveBuffer);
    Manager()->m_pSaveBuffer = nullptr;
    Manager()->m_bNeedToCallEndFunction = false;
    ASSERT_EQ(NANDInit(), NAND_RESULT_OK);  // the power is back
    const std::vector<u8> file = ReadSave("Ann.sav");
    EXPECT_TRUE(file == m_Old || file == m_New) << "cut at command " << cut << (finished ? ", finished" : "");
    sawNew += file == m_New ? 1 : 0;
  }
  // At least one cut must come late enough for the new career to be in the file. Otherwise the
  // loop would also pass if no save ever got through.
  EXPECT_GT(sawNew, 0);
}

}  // namespace
}  // namespace career_save_test
