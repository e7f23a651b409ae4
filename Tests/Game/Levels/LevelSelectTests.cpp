// The level select screen's menu on a shell of its own: one row per level item, those the
// player does not own greyed and unfocusable, the multi-table items in a tournament; and
// the launch of the chosen level, refused for one the level table does not hold.
#include <gtest/gtest.h>

#include <vector>

#include "LevelFixture.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/ShellTestDisc.h"
#include "Table/TableTextLoader.h"

namespace level_test {
namespace {

class CLevelSelectTest : public CShellTest {
 protected:
  void SetUp() override {
    CShellTest::SetUp();
    StartShell();
    CScriptFunctions::Instantiate();
    WriteDisc("Shell/LevelSelect.vqs",
              "RowTemplate = { Type = CShObjString; };\n"
              "ScreenLayout = { Type = CShObjScreen; Name = SelectRoot; Children = ["
              "  { Type = CShObjMenuV; Name = LevelMenu; } ]; };\n");
    CTableTextLoader loader;
    ASSERT_TRUE(loader.LoadFromFile("Shell/LevelSelect.vqs", *CTable::s_pGlobalTable, false));
    ASSERT_TRUE(CShManager::Get()->LoadScreenDefinition(CShManager::Get()->m_pRootOfShell, "Shell/LevelSelect.vqs"));
    AddLevelTables();
    // Two items lead to their levels; the final table's item leads nowhere.
    CTable* items = CTable::s_pGlobalTable->GetTable(ID("LevelItems"), true);
    for (const char* level : {"level_02", "level_10"}) {
      CTable* path = items->GetTable(ID(level), true)->AddTable(ID("InfoTable"));
      path->AddSysIDToTail(ID("LevelInfo"));
      path->AddSysIDToTail(ID(level));
    }
    CUnlockablesManager::Get().Init(true);
    CUnlockablesManager::Get().GiveUnlockableToUser(ID("level_02"), eUNLOCKABLE_LEVELS);
  }
  void TearDown() override {
    CLevelManager::Get()->m_iIsTournament = TOURNAMENT_NONE;
    CShellTest::TearDown();
  }

  static CShObjMenu* Menu() { return CShManager::GetShObjMenu(ID("LevelMenu"), false); }
  static int Call(const char* function, CNamedClass* caller, CTable* params) {
    return CScriptFunctions::g_pScriptFunctions->CallFunction(ID(function), caller, params, false, false);
  }
  // The rows made: each one's level and whether it can be focused.
  static std::vector<std::pair<u32, bool>> Make(bool allUnlocked) {
    CShObjMenu* menu = Menu();
    menu->ClearAllMenuItems();
    CTable params;
    params.AddSysID(ID("UnlockableType"), ID("Levels"));
    params.AddSysID(ID("template"), ID("RowTemplate"));
    params.AddBoolean(ID("AllUnlocked"), allUnlocked);
    EXPECT_EQ(Call("ScrAnyLevelSelectMakeMenu", menu, &params), 1);
    std::vector<std::pair<u32, bool>> rows;
    for (CShObject* row = menu->GetChildObject(); row != nullptr; row = row->m_pNextSiblingObject) {
      rows.emplace_back(row->m_cTags.GetSysID(ID("UnlockableID"), false), row->m_bFocusable != 0);
      if (row->m_pNextSiblingObject == menu->GetChildObject()) {
        break;
      }
    }
    return rows;
  }
  // The level of the menu's selected row, 0 without one.
  static u32 Selected() {
    const CShObject* row = Menu()->m_pSelection;
    return row != nullptr ? row->m_cTags.GetSysID(ID("UnlockableID"), false) : 0;
  }
};

// The made menu has its first enabled row selected (lit): a screen focuses its menu before the
// menu makes its rows.
TEST_F(CLevelSelectTest, TheMenuGreysOutTheLevelsNotOwnedUnlessAllAreUnlocked) {
  using Rows = std::vector<std::pair<u32, bool>>;
  EXPECT_EQ(Make(false), (Rows{{ID("level_final_table"), false}, {ID("level_02"), true}, {ID("level_10"), false}}));
  EXPECT_EQ(Selected(), ID("level_02"));
  EXPECT_EQ(Make(true), (Rows{{ID("level_final_table"), true}, {ID("level_02"), true}, {ID("level_10"), true}}));
  EXPECT_EQ(Selected(), ID("level_final_table"));
  CLevelManager::Get()->m_iIsTournament = TOURNAMENT_MULTI_TABLE;
  EXPECT_EQ(Make(false), (Rows{{ID("level_final_table"), false}}));

  CTable bad;
  bad.AddSysID(ID("UnlockableType"), ID("NoSuchType"));
  EXPECT_EQ(Call("ScrAnyLevelSelectMakeMenu", Menu(), &bad), 0);
}

TEST_F(CLevelSelectTest, TheChosenLevelBecomesCurrentAndOneWithoutALevelIsRefused) {
  Make(true);
  CShObjMenu* menu = Menu();
  CLevelManager::Get()->SetCurrentLevel(ID("level_10"));
  menu->SelectItemByIndex(0);
  EXPECT_EQ(Call("ScrLevelSelectLaunchLevel", menu, nullptr), 0);
  EXPECT_EQ(CLevelManager::Get()->GetCurrentLevelID(), ID("level_10"));
  menu->SelectItemByIndex(1);
  EXPECT_EQ(Call("ScrLevelSelectLaunchLevel", menu, nullptr), 1);
  EXPECT_EQ(CLevelManager::Get()->GetCurrentLevelID(), ID("level_02"));
}

}  // namespace
}  // namespace level_test
