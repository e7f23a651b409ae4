// The save and manage-career screens' script functions over a flash folder of the test's own:
// a save under the career's name, a load of a named file, and a damaged file refused.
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
#include "Game/Code/DataDirty.h"
#include "Game/Code/Shell/wii/SaveScreenProcess.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "System/IO/wii/MemCardPlatformProcess.h"

namespace career_save_test {
namespace {

class SaveScreenTest : public CareerSaveTest {
 protected:
  void SetUp() override {
    CareerSaveTest::SetUp();
    char pattern[] = "/tmp/vorn-savescreen-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_sRoot = pattern;
    HostGetOptions().nand = m_sRoot + "/nand";
    ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
    gs_pCurrentFileName = nullptr;
    MemCardForgetOpenFile();
    for (const char* box : {"MB_LoadFail", "MB_LoadSuccess", "MB_SaveSuccess"}) {
      Global()->AddTable(ID(box))->AddString(ID("MessageText"), box);
    }
    CAutoSaveManager::Get()->m_bAutoSaveEnabled = false;
    CAutoSaveManager::Get()->m_pCareerName[0] = '\0';
  }

  void TearDown() override {
    NANDHostWaitIdle();
    Call("ScrExitManageCareer", nullptr);
    for (const char* box : {"MB_LoadFail", "MB_LoadSuccess", "MB_SaveSuccess"}) {
      Global()->Delete(ID(box));
    }
    CAutoSaveManager::Get()->m_bAutoSaveEnabled = false;
    CShManager::Get()->m_cScreenMessageBox.ExitMessage();
    std::filesystem::remove_all(m_sRoot);
    CareerSaveTest::TearDown();
  }

  static int Call(const char* function, CTable* params) {
    return CScriptFunctions::g_pScriptFunctions->CallFunction(ID(function), nullptr, params, false, false);
  }

  // Frames of the shell's tasks until the save's task has ended.
  static bool RunSave() {
    for (int i = 0; i < 500; ++i) {
      CShManager::Get()->RunShellTasks();
      NANDHostWaitIdle();
      if (CShManager::Get()->GetNumShellTasks() == 0) {
        return true;
      }
    }
    return false;
  }

  // Frames of the manage-career screen until its process has ended.
  static bool Load(const char* file) {
    CTable params;
    params.AddString(ID("fileName"), file);
    if (Call("ScrInitManageCareer", &params) != 1) {
      return false;
    }
    for (int i = 0; i < 500 && gs_pCardProcess != nullptr; ++i) {
      Call("ScrProcManageCareer", nullptr);
      NANDHostWaitIdle();
    }
    return gs_pCardProcess == nullptr;
  }

  static std::string ShownBox() {
    CShMessageBox& box = CShManager::Get()->m_cScreenMessageBox;
    const std::string text = box.IsActive() && box.m_iNumStrings > 0 ? box.m_aString[0].m_pStringBuffer : "";
    box.ExitMessage();
    return text;
  }

  std::vector<u8> ReadSave(const std::string& name) const {
    std::ifstream in(m_sRoot + "/nand/" + name, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void WriteSave(const std::string& name, const std::vector<u8>& bytes) const {
    std::ofstream(m_sRoot + "/nand/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::string m_sRoot;
};

TEST_F(SaveScreenTest, ASaveUnderTheCareersNameLoadsBackAndSwitchesAutosaveOn) {
  const std::vector<u8> expected = BuildFile();
  gSetDataDirty(0x01);
  EXPECT_EQ(Call("LaunchSave", nullptr), 1);
  ASSERT_TRUE(RunSave());
  EXPECT_EQ(ReadSave("Ann.sav"), expected);
  EXPECT_EQ(gIsDataDirty(), 0u);
  EXPECT_TRUE(CAutoSaveManager::Get()->m_bAutoSaveEnabled);
  EXPECT_STREQ(CAutoSaveManager::Get()->m_pCareerName, "Ann.sav");
  ShownBox();

  CTable before;
  before.CopyTable(*Career());
  Career()->AddInteger(ID("Cash"), 1);
  CAutoSaveManager::Get()->m_bAutoSaveEnabled = false;
  gSetDataDirty(0x20);
  ASSERT_TRUE(Load("Ann.sav"));
  EXPECT_EQ(ShownBox(), "MB_LoadSuccess");
  EXPECT_TRUE(Holds("CareerData", before));
  EXPECT_EQ(gIsDataDirty(), 0u);
  EXPECT_TRUE(CAutoSaveManager::Get()->m_bAutoSaveEnabled);
}

TEST_F(SaveScreenTest, AFileCutShortIsRefusedAndTheWholeOneLoads) {
  const std::vector<u8> ann = BuildFile();
  Career()->AddString(ID("playerName"), "Bob");
  const std::vector<u8> bob = BuildFile();
  const std::vector<u8> annCut(ann.begin(), ann.begin() + 40000);
  WriteSave("Ann.sav", annCut);
  WriteSave("Bob.sav", bob);
  Career()->AddInteger(ID("Cash"), 7);
  CTable before;
  before.CopyTable(*Career());

  ASSERT_TRUE(Load("Ann.sav"));
  EXPECT_EQ(ShownBox(), "MB_LoadFail");
  EXPECT_TRUE(Holds("CareerData", before));
  EXPECT_FALSE(CAutoSaveManager::Get()->m_bAutoSaveEnabled);

  ASSERT_TRUE(Load("Bob.sav"));
  EXPECT_EQ(ShownBox(), "MB_LoadSuccess");
  EXPECT_STREQ(Career()->GetString(ID("playerName"), true), "Bob");
  EXPECT_EQ(Career()->GetInteger(ID("Cash"), true), 3625);
  EXPECT_EQ(ReadSave("Ann.sav"), annCut);
  EXPECT_EQ(ReadSave("Bob.sav"), bob);
}

}  // namespace
}  // namespace career_save_test
