// The set-up screens' texts and boxes on the sample disc, read from their source as the
// program reads them: every assignment mode the screens reach has its text, and the game's
// description fills the disc's box.
#include <fstream>
#include <sstream>
#include <string>

#include "Game/Code/LevelManager.h"
#include "Game/Code/ProSelection.h"
#include "Script/ScriptFunctions.h"
#include "Support/DiscTestEnvironment.h"
#include "Support/ScriptShell.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"

namespace {

u32 ID(const char* name) { return CStringToID(name); }

class CSetUpDiscTest : public CDiscTest {
 protected:
  // The source tree's text is written to the disc under the path the loader is then given, so base
  // set-up and WriteDisc must come before the load. A source that cannot be opened leaves the
  // string empty, which the first assertion catches.
  void SetUp() override {
    CDiscTest::SetUp();
    gTestInstantiateScriptsAndShell();
    std::ifstream source(std::string(VORN_SOURCE_DIR) + "/Data/DATA.PAK/Shell/ShellGlobals.vqs");
    std::stringstream bytes;
    bytes << source.rdbuf();
    ASSERT_FALSE(bytes.str().empty());
    WriteDisc("Shell/ShellGlobals.vqs", bytes.str());
    ASSERT_TRUE(CTableTextLoader().LoadFromFile("Shell/ShellGlobals.vqs", *CTable::s_pGlobalTable, false));
  }
  // The function is found by the id of its name and run without a script, so its arguments and its
  // answer both travel in params, and the return value is the function's own.
  static int Call(const char* name, CTable& params) {
    return CScriptFunctions::g_pScriptFunctions->GetFunction(ID(name), true)(nullptr, &params);
  }
};

TEST_F(CSetUpDiscTest, EveryAssignmentModeHasItsTextAndTheProSelectionItsBoxes) {
  CLevelManager* levels = CLevelManager::Get();
  const ePMAssignmentTypes saved = levels->m_PlayerAssignmentMode;
  const char* const expected[] = {"Random Players", "No Pros", "All Pros", "Choose Your Pros", "Pros Only"};
  for (int mode = 0; mode < 5; ++mode) {
    levels->m_PlayerAssignmentMode = static_cast<ePMAssignmentTypes>(mode);
    // A fresh table for each mode, so that a text left by the previous mode cannot pass for this
    // one's.
    CTable params(ID("Params"));
    ASSERT_EQ(Call("GetPlayerAssignmentString", params), 1) << mode;
    EXPECT_STREQ(params.GetString(ID("value"), false), expected[mode]) << mode;
  }
  levels->m_PlayerAssignmentMode = saved;
  // Two of the boxes are known here by id alone, so a missing one is reported through
  // GetStringFromSysID.
  for (u32 box : {ID("GameInfoMsgBox"), 0xA08B68A9u, 0x36133A93u}) {
    const CTable* table = CTable::s_pGlobalTable->GetTable(box, false);
    ASSERT_NE(table, nullptr) << GetStringFromSysID(box);
    EXPECT_EQ(table->GetSysID(ID("MessageTemplate"), false), ID("MsgTemplateOk"));
  }
}

}  // namespace
