// The save and manage-career screens over a flash folder of the test's own, the player's
// choices made as the screens' data would make them, on a clock the test moves; and the
// save screen's answers to single requests.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "CareerSaveFixture.h"
#include "Console/Host/Options.h"
#include "Console/NAND/NAND.h"
#include "Console/NAND/NANDHost.h"
#include "Game/Code/AutoSaveManager.h"
#include "Game/Code/DataDirty.h"
#include "Game/Code/Shell/wii/SaveScreenProcess.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "System/IO/MemCardProcess.h"
#include "System/IO/wii/MemCardPlatformProcess.h"
#include "System/OS/System.h"

namespace career_save_test {
namespace {

// The boxes the tests tell apart. SetUp gives each its own name as message text, so a box that is
// not listed here would not be recognised by name.
const char* const kBoxes[] = {"MB_Checking",   "MB_ConfirmSave",      "MB_OverwriteConfirm", "MB_Saving",
                              "MB_SaveSuccess", "MB_SaveFail",        "MB_Overwriting",      "MB_OverwriteSuccess",
                              "MB_OverwriteFail", "MB_Loading",       "MB_LoadSuccess",      "MB_LoadFail",
                              "MB_NoData",     "SYSID_94CEAFF4",      "SYSID_6D7A1EC3",      "SYSID_0440414D"};
// The parameter key under which the player's answer is passed to ScrCompleteManageScreenUIRequest.
const u32 kAnswer = 0xD5C65E17;

// A box's id: its name, or the hexadecimal id after "SYSID_".
u32 BoxID(const std::string& name) {
  // Finding the prefix at position 0 means the name starts with it; the rest is read as
  // hexadecimal, so "SYSID_94CEAFF4" gives 0x94CEAFF4.
  return name.rfind("SYSID_", 0) == 0 ? static_cast<u32>(std::stoul(name.substr(6), nullptr, 16)) : ID(name.c_str());
}

// Milliseconds. It is not reset between tests, so time never runs backwards for shell objects that
// outlive one test.
u32 s_Clock = 0;
u32 FakeClock() { return s_Clock; }

// Drives the save and manage-career screens without their menus: script functions are called by
// name, as the screens' data would call them, and the outcome is read from the message box, the
// global table, the autosave manager and the files on disk. Every test gets its own temporary
// folder as flash storage.
class SaveScreenTest : public CareerSaveTest {
 protected:
  void SetUp() override {
    CareerSaveTest::SetUp();
    char pattern[] = "/tmp/vorn-savescreen-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_sRoot = pattern;
    HostGetOptions().nand = m_sRoot + "/nand";
    ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
    // The open file's name and state are globals, so what an earlier test left behind is cleared
    // before a screen starts.
    gs_pCurrentFileName = nullptr;
    MemCardForgetOpenFile();
    for (const char* box : kBoxes) {
      Global()->AddTable(BoxID(box))->AddString(ID("MessageText"), box);
    }
    Global()->Delete(ID("KeyboardString"));
    // Autosave starts off and without a name, so a test that finds it on knows that its own save
    // or load did that.
    CAutoSaveManager::Get()->m_bAutoSaveEnabled = false;
    CAutoSaveManager::Get()->m_pCareerName[0] = '\0';
    // The real clock is kept for TearDown; until then shell code that reads the time through this
    // pointer gets s_Clock.
    m_pClock = CSystem::s_pGetTickMs;
    CSystem::s_pGetTickMs = FakeClock;
  }

  void TearDown() override {
    // Order matters: pending storage work is finished first, then the screen's process is ended,
    // and the folder is removed only after that. The fixture's tables go last.
    NANDHostWaitIdle();
    Call("ScrExitManageCareer", nullptr);
    for (const char* box : kBoxes) {
      Global()->Delete(BoxID(box));
    }
    Global()->Delete(ID("KeyboardString"));
    CSystem::s_pGetTickMs = m_pClock;
    CAutoSaveManager::Get()->m_bAutoSaveEnabled = false;
    CShManager::Get()->m_cScreenMessageBox.ExitMessage();
    std::filesystem::remove_all(m_sRoot);
    CareerSaveTest::TearDown();
  }

  static int Call(const char* function, CTable* params) {
    return CScriptFunctions::g_pScriptFunctions->CallFunction(ID(function), nullptr, params, false, false);
  }
  static int CallWith(const char* function, u32 key, int value) {
    CTable params;
    params.AddInteger(key, value);
    return Call(function, &params);
  }
  // The meaning depends on what is being asked: 0 says yes to a confirmation, while at the career
  // list 0 gives up and 1 or more picks that entry.
  static int Answer(int answer) { return CallWith("ScrCompleteManageScreenUIRequest", kAnswer, answer); }

  static std::string ShownBox() {
    CShMessageBox& box = CShManager::Get()->m_cScreenMessageBox;
    // Gives an empty string when no box is up, so callers can tell boxes apart by text alone.
    return box.IsActive() && box.m_iNumStrings > 0 ? box.m_aString[0].m_pStringBuffer : "";
  }
  // Reads the box and closes it. Closing does not answer the waiting process; Answer does that
  // separately.
  static std::string TakeBox() {
    const std::string text = ShownBox();
    CShManager::Get()->m_cScreenMessageBox.ExitMessage();
    return text;
  }
  static std::string Text(const char* provider, int num) {
    CTable params;
    params.AddInteger(ID("num"), num);
    const char* value = nullptr;
    return Call(provider, &params) == 1 && params.TryToGetString(ID("value"), value) ? value : "<none>";
  }

  // Frames of a screen (100 ms apart) until its process has ended. The player answers a
  // confirmation with yes and the load-failed box with its button; once the list has come
  // and the process waits, choose is called. The boxes shown, in order.
  static std::vector<std::string> Run(const char* proc, const std::function<void()>& choose) {
    std::vector<std::string> boxes;
    bool chosen = false;
    // The limit of 2000 frames, 200 seconds on the fake clock, stops a process that never ends
    // from hanging the test; the check after the loop then fails.
    for (int i = 0; i < 2000 && gs_pCardProcess != nullptr; ++i) {
      s_Clock += 100;
      Call(proc, nullptr);
      // Storage work is completed within the frame, so the order of the boxes does not depend on
      // how fast the disk is.
      NANDHostWaitIdle();
      const std::string box = ShownBox();
      // A box that stays up for several frames is recorded once; only a change of text adds an
      // entry.
      if (!box.empty() && (boxes.empty() || boxes.back() != box)) {
        boxes.push_back(box);
      }
      if (box == "MB_ConfirmSave" || box == "MB_OverwriteConfirm") {
        // The box is closed before the answer goes in, otherwise the next frame would still see it
        // and answer again.
        TakeBox();
        Answer(0);
      } else if (box == "MB_LoadFail") {
        TakeBox();
        // The button answers 1 here, unlike the 0 that confirms a save.
        Answer(1);
      } else if (!chosen && gs_pCardProcess != nullptr && gs_pCardProcess->IsWaitingForUIResponse(true) &&
                 (box.empty() || box == "MB_NoData")) {
        // Set before the call, so the choice is made once even if the process is still waiting in
        // the next frame. The process pointer was checked again above because the frame itself may
        // have ended it.
        chosen = true;
        choose();
      }
    }
    EXPECT_EQ(gs_pCardProcess, nullptr);
    return boxes;
  }

  std::vector<std::string> Save(const char* typed) {
    // The typed name must be in place before the choice is made, since ScrSaveAcceptFunc is called
    // without parameters and so is given no name.
    Global()->AddString(ID("KeyboardString"), typed);
    EXPECT_EQ(Call("ScrInitSaveMenu", nullptr), 1);
    return Run("ScrProcSaveMenu", [] { Call("ScrSaveAcceptFunc", nullptr); });
  }
  std::vector<std::string> LoadNumber(int number) {
    EXPECT_EQ(Call("ScrInitManageCareer", nullptr), 1);
    return Run("ScrProcManageCareer", [number] { Answer(number); });
  }

  // A file that cannot be opened gives an empty vector, which differs from any built save.
  std::vector<u8> ReadSave(const std::string& name) const {
    std::ifstream in(m_sRoot + "/nand/" + name, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void WriteSave(const std::string& name, const std::vector<u8>& bytes) const {
    std::ofstream(m_sRoot + "/nand/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::string m_sRoot;
  u32 (*m_pClock)() = nullptr;
};

TEST_F(SaveScreenTest, ATypedNameIsSavedLoadsBackAndBecomesTheAutosavesFile) {
  // Built before the screen runs; the career does not change in between, so the saved file must
  // match it byte for byte.
  const std::vector<u8> expected = BuildFile();
  gSetDataDirty(0x01);
  const std::vector<std::string> boxes = Save("Ann");
  EXPECT_EQ(boxes, (std::vector<std::string>{"MB_Checking", "MB_ConfirmSave", "MB_Saving", "MB_SaveSuccess"}));
  EXPECT_EQ(ReadSave("Ann.sav"), expected);
  EXPECT_TRUE(std::filesystem::exists(m_sRoot + "/nand/banner.bin"));
  EXPECT_EQ(gIsDataDirty(), 0u);
  EXPECT_TRUE(CAutoSaveManager::Get()->m_bAutoSaveEnabled);
  EXPECT_STREQ(CAutoSaveManager::Get()->m_pCareerName, "Ann.sav");
  TakeBox();

  CTable before;
  before.CopyTable(*Career());
  Career()->AddInteger(ID("Cash"), 1);
  // Autosave is switched off and the data marked dirty, so the checks after the load prove that
  // loading turns the one on and clears the other.
  CAutoSaveManager::Get()->DisableAutosaveWithoutNotify(false, false);
  gSetDataDirty(0x20);
  EXPECT_EQ(LoadNumber(1), (std::vector<std::string>{"MB_Checking", "MB_Loading", "MB_LoadSuccess"}));
  EXPECT_TRUE(Holds("CareerData", before));
  EXPECT_EQ(gIsDataDirty(), 0u);
  EXPECT_TRUE(CAutoSaveManager::Get()->m_bAutoSaveEnabled);
  EXPECT_STREQ(CAutoSaveManager::Get()->m_pCareerName, "Ann.sav");
}

TEST_F(SaveScreenTest, AListedFileIsOverwrittenWhenPickedAndRefusedWhenTyped) {
  WriteSave("Ann.sav", BuildFile());
  // The new file differs from the listed one in Cash, 9000 against 3625, so the last check can
  // tell an overwrite from a file left alone.
  Career()->AddInteger(ID("Cash"), 9000);
  const std::vector<u8> richer = BuildFile();

  Global()->AddString(ID("KeyboardString"), "Ann");
  ASSERT_EQ(Call("ScrInitSaveMenu", nullptr), 1);
  std::vector<std::string> boxes = Run("ScrProcSaveMenu", [] {
    // Without a number the typed name is used. It matches a listed file, so a box refuses it, but
    // the process goes on waiting and a second choice can follow.
    Call("ScrSaveAcceptFunc", nullptr);
    EXPECT_EQ(TakeBox(), "SYSID_94CEAFF4");
    EXPECT_TRUE(gs_pCardProcess->IsWaitingForUIResponse(true));
    EXPECT_EQ(Text("ScrSaveNameOrEmpty", 1), "Ann");
    EXPECT_EQ(Text("ScrSaveNameOrEmpty", 2), "- Empty -");
    // With a number the listed entry is picked, which leads to the overwrite confirmation that Run
    // answers with yes.
    CallWith("ScrSaveAcceptFunc", ID("num"), 1);
  });
  EXPECT_EQ(boxes.back(), "MB_OverwriteSuccess");
  EXPECT_NE(std::find(boxes.begin(), boxes.end(), "MB_OverwriteConfirm"), boxes.end());
  EXPECT_EQ(ReadSave("Ann.sav"), richer);
}

TEST_F(SaveScreenTest, ThreeFilesAreListedAndTheChosenOneLoads) {
  for (const char* name : {"Ann", "Bob", "Cid"}) {
    Career()->AddString(ID("playerName"), name);
    WriteSave(std::string(name) + ".sav", BuildFile());
  }
  // A name that none of the files holds, so it stays only while nothing has been loaded.
  Career()->AddString(ID("playerName"), "Zed");
  std::vector<std::string> names;
  LoadNumber(0);  // the player gives up: nothing loaded
  EXPECT_STREQ(Career()->GetString(ID("playerName"), true), "Zed");
  TakeBox();
  EXPECT_EQ(Call("ScrInitManageCareer", nullptr), 1);
  Run("ScrProcManageCareer", [&names] {
    // One number past the three files is asked for as well, and must give an empty name.
    for (int num = 1; num <= 4; ++num) {
      names.push_back(Text("ScrGetCareerSaveName", num));
    }
    Answer(2);
  });
  // The listing order is not relied on: the three names are sorted and the empty fourth stays
  // last.
  std::sort(names.begin(), names.begin() + 3);
  EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob", "Cid", ""}));
  EXPECT_EQ(TakeBox(), "MB_LoadSuccess");
  // Entry 2 may be any of the three, so the test checks that some file was loaded and that the
  // autosave name belongs to that same career.
  EXPECT_STRNE(Career()->GetString(ID("playerName"), true), "Zed");
  EXPECT_EQ(std::string(CAutoSaveManager::Get()->m_pCareerName),
            std::string(Career()->GetString(ID("playerName"), true)) + ".sav");
}

TEST_F(SaveScreenTest, ADamagedFileIsRefusedAndLeftAsItIs) {
  const std::vector<u8> whole = BuildFile();
  // The version is raised only while this file is built. Back at 7, it is a complete file of the
  // wrong version, beside one cut to 40000 bytes.
  SetVersion(8);
  const std::vector<u8> newer = BuildFile();
  SetVersion(7);
  const std::vector<std::vector<u8>> damaged = {std::vector<u8>(whole.begin(), whole.begin() + 40000), newer};
  for (const std::vector<u8>& file : damaged) {
    WriteSave("Ann.sav", file);
    // The files hold Cash 3625, so a load that got partway before failing would break the
    // comparison with the snapshot.
    Career()->AddInteger(ID("Cash"), 7);
    CTable before;
    before.CopyTable(*Career());
    const std::vector<std::string> boxes = LoadNumber(1);
    EXPECT_EQ(boxes.back(), "MB_LoadFail");
    EXPECT_TRUE(Holds("CareerData", before));
    EXPECT_FALSE(CAutoSaveManager::Get()->m_bAutoSaveEnabled);
    EXPECT_EQ(ReadSave("Ann.sav"), file);
  }
}

// A request as the process would raise it, fed to the save screen alone.
class SaveRequestTest : public SaveScreenTest {
 protected:
  void SetUp() override {
    SaveScreenTest::SetUp();
    // Made directly in an error state instead of by a screen's init function; Feed then fills in
    // the request fields by hand.
    gs_pCardProcess = CreateMemCardProcess(ID("Process_Error"));
  }
  void TearDown() override {
    // The process is destroyed before the base tear-down, which ends the screen and removes the
    // flash folder.
    gDestroySaveScreenProcess();
    SaveScreenTest::TearDown();
  }
  // The answer, or -2 when the request stays open.
  static int Feed(const char* request, std::initializer_list<uintptr_t> words, u32 wait = 0) {
    CMemCardProcess* p = gs_pCardProcess;
    // The count is reset so that the words of an earlier request are not taken for this one's.
    p->m_NumUIArguments = 0;
    for (uintptr_t word : words) {
      p->AddUIArgument(word);
    }
    p->m_PendingUIRequest = ID(request);
    p->m_PendingUIRequestWaitTime = wait;
    p->m_bWaitingForUIResponse = true;
    // A marker that an answer replaces. If the request is closed without one, the result is 0xDEAD
    // and matches none of the expected answers.
    p->m_StateData = 0xDEAD;
    Call("ScrProcSaveMenu", nullptr);
    // Still waiting means that a box is up or the request is held back. An answer of -1 remains
    // distinct from this -2.
    return p->m_bWaitingForUIResponse ? -2 : static_cast<int>(p->m_StateData);
  }
};

TEST_F(SaveRequestTest, FreeSpaceIsCheckedAgainstWhatTheSaveNeeds) {
  struct Case {
    u32 files;
    int free;
    int answer;
    const char* box;
  };
  // Each limit is tried from both sides: 139 is too little and 140 enough with no files, 74 and 75
  // with one. A free space of -1 is answered with -1 and shows no box.
  const Case cases[] = {{0, 139, -2, "SYSID_6D7A1EC3"}, {0, 140, 0, ""}, {1, 74, -2, "SYSID_0440414D"},
                        {1, 75, 0, ""},                {0, -1, -1, ""}};
  for (const Case& c : cases) {
    // The number of files arrives in this earlier request, and the free-space check that follows
    // depends on it.
    Feed("ProcessData", {c.files});
    EXPECT_EQ(Feed("CheckFreeSpace", {0, static_cast<uintptr_t>(c.free)}), c.answer) << c.files << " " << c.free;
    EXPECT_EQ(TakeBox(), c.box) << c.files << " " << c.free;
  }
}

TEST_F(SaveRequestTest, ARequestWithAWaitTimeHoldsTheNextOneBack) {
  Feed("ProcessData", {0}, 1500);
  s_Clock += 1400;
  // Only 1400 of the 1500 ms have passed, so the request stays pending and unanswered although 500
  // would be enough space.
  EXPECT_EQ(Feed("CheckFreeSpace", {0, 500}), -2);
  EXPECT_EQ(gs_pCardProcess->m_PendingUIRequest, ID("CheckFreeSpace"));
  s_Clock += 100;
  // The screen is called directly at exactly 1500 ms, because Feed would raise the request anew
  // instead of showing that the held one is now answered.
  Call("ScrProcSaveMenu", nullptr);
  EXPECT_FALSE(gs_pCardProcess->m_bWaitingForUIResponse);
}

TEST_F(SaveRequestTest, GivingUpShowsTheFailBoxAndFreeSpaceNamesTheUnits) {
  EXPECT_EQ(Feed("HandleFreeSpace", {0, 3}), -2);
  EXPECT_EQ(TakeBox(), "SYSID_6D7A1EC3");
  // The missing amount is left as text in the global table, under the id that is read here.
  EXPECT_STREQ(Global()->GetString(0x9361AC52, true), "3");
  // Sent first so that giving up is reported with the save messages, here MB_SaveFail.
  Feed("UseSaveMessages", {});
  Feed("SaveGaveUp", {});
  EXPECT_EQ(TakeBox(), "MB_SaveFail");
}

}  // namespace
}  // namespace career_save_test
