// The career start screen: a new career begun over a backup of the stored tables, which
// backing out puts back exactly, also after a second start before the first was resolved.
#include <gtest/gtest.h>

#include <string>

#include "CareerFixture.h"
#include "Script/ScriptFunctions.h"
#include "Support/ScriptShell.h"
#include "Support/TableCompare.h"

namespace {

class CCareerStartTest : public CCareerTest {
 protected:
  static void SetUpTestSuite() { gTestInstantiateScriptsAndShell(); }
  void SetUp() override {
    CCareerTest::SetUp();
    CTable* global = CTable::s_pGlobalTable;
    CTable* stored = global->AddTable(ID("storedTableList"));
    stored->DeleteAllItems();
    for (const char* name : {"TestCareerData", "SavedUnlockables"}) {
      stored->AddSysIDToTail(ID(name));
    }
    for (const char* list : {"preSaveFunctions", "postLoadFunctions"}) {
      global->AddTable(ID(list))->DeleteAllItems();
    }
    global->AddInteger(ID("SaveFileVersion"), 7);
  }
  void TearDown() override {
    for (const char* key : {"storedTableList", "preSaveFunctions", "postLoadFunctions", "SaveFileVersion"}) {
      CTable::s_pGlobalTable->Delete(ID(key));
    }
  }
  static int Call(const char* name) {
    return CScriptFunctions::g_pScriptFunctions->CallFunction(ID(name), nullptr, nullptr, false, false);
  }
  static bool Same(const char* name, const CTable& snapshot) {
    std::string where;
    const bool same = table_compare::SameItems(*CTable::s_pGlobalTable->GetTable(ID(name), true), snapshot, where);
    EXPECT_TRUE(same) << name << ": " << where;
    return same;
  }
};

TEST_F(CCareerStartTest, BackingOutOfANewCareerRestoresEveryStoredTable) {
  CTable* data = CTable::s_pGlobalTable->GetTable(ID("TestCareerData"), true);
  data->AddInteger(ID("Cash"), 99999);
  data->AddInteger(ID("year"), 2007);
  ASSERT_TRUE(CUnlockablesManager::Get().GiveUnlockableToUser(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS));
  CTable career, unlockables;
  career.CopyTable(*data);
  unlockables.CopyTable(*CTable::s_pGlobalTable->GetTable(ID("SavedUnlockables"), true));
  const u32 created = Career()->m_NumCreatedCareers;

  EXPECT_EQ(Call("ScrBackupCurrentCareer"), 1);
  EXPECT_EQ(Career()->m_NumCreatedCareers, created + 1);
  EXPECT_EQ(Career()->m_CareerSaveFileNumber, created + 1);
  EXPECT_EQ(CUnlockablesManager::Get().DoesUserHaveUnlockable(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS), 0);
  // A second start before the first is resolved keeps the career the player began from.
  data->AddInteger(ID("Cash"), 5);
  EXPECT_EQ(Call("ScrBackupCurrentCareer"), 1);

  EXPECT_EQ(Call("ScrRestoreOldCareer"), 1);
  Same("TestCareerData", career);
  Same("SavedUnlockables", unlockables);
  // Nothing is left to restore.
  data->AddInteger(ID("Cash"), 6);
  EXPECT_EQ(Call("ScrRestoreOldCareer"), 1);
  EXPECT_EQ(data->GetInteger(ID("Cash"), true), 6);
}

}  // namespace
