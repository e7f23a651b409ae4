// Level and unlockable tables of the level tests in the global table: three levels (all on
// the menu, all locked), owned single-table levels as each test chooses.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "Game/Code/LevelManager.h"
#include "Game/Code/Unlockables.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace level_test {

inline u32 ID(const char* name) { return CStringToID(name); }

const char* const kLevels[] = {"level_final_table", "level_02", "level_10"};

// The three levels in the level manager and the unlockables, none owned.
inline void AddLevelTables() {
  CTable* global = CTable::s_pGlobalTable;
  for (const char* key : {"LevelInfo", "LevelSelectLevels", "LevelLockTable", "UnlockableInfo", "LevelItems",
                          "LevelSeries", "MultiLevelItems", "SavedUnlockables", "IsNetGame"}) {
    global->Delete(ID(key));
  }
  CTable* info = global->AddTable(ID("LevelInfo"));
  CTable* menu = global->AddTable(ID("LevelSelectLevels"));
  CTable* locks = global->AddTable(ID("LevelLockTable"));
  CTable* items = global->AddTable(ID("LevelItems"));
  for (const char* level : kLevels) {
    CTable* table = info->AddTable(ID(level));
    table->AddString(ID("displayName"), level);
    menu->AddSysIDToTail(ID(level));
    locks->AddIntegerToTail(1);
    items->AddTable(ID(level))->AddSysID(ID("TypeName"), ID("Levels"));
  }
  info->GetTable(ID("level_final_table"), true)->AddSysID(ID("ChipPrize"), ID("chip_final"));
  info->GetTable(ID("level_final_table"), true)->AddString(ID("Ambience"), "casino_hum");
  global->AddTable(ID("LevelSeries"));
  global->AddTable(ID("MultiLevelItems"))->AddTable(ID("level_final_table"))->AddSysID(ID("TypeName"), ID("MTT"));
  // Types 0 to 10 have no items here; 11 and 12 are the level types.
  CTable* rows = global->AddTable(ID("UnlockableInfo"));
  for (int type = 0; type < eUNLOCKABLE_LEVELS; ++type) {
    rows->AddTableToTail();
  }
  for (const char* itemsTable : {"LevelItems", "MultiLevelItems"}) {
    CTable* row = rows->AddTableToTail();
    row->AddSysIDToTail(ID(itemsTable));
    row->AddSysIDToTail(ID("LevelSeries"));
    row->AddSysIDToTail(ID(itemsTable) + 1);
    row->AddSysIDToTail(0);
  }
  CUnlockablesManager::Get().Init(true);
  CLevelManager::Get()->Init("LevelInfo", "LevelSelectLevels", "LevelLockTable");
  CLevelManager::Get()->m_iIsTournament = TOURNAMENT_NONE;
  CLevelManager::Get()->m_iIsNetGame = 0;
}

class CLevelTest : public ::testing::Test {
 protected:
  void SetUp() override { AddLevelTables(); }

  static CLevelManager* Levels() { return CLevelManager::Get(); }
  static void Own(std::initializer_list<const char*> levels) {
    for (const char* level : levels) {
      CUnlockablesManager::Get().GiveUnlockableToUser(ID(level), eUNLOCKABLE_LEVELS);
    }
  }
  // ChooseOwnedLevel with one SysID parameter (and the wrap flag).
  static int Choose(const char* key, const char* value, bool wrap) {
    CTable params;
    params.AddSysID(ID(key), ID(value));
    params.AddBoolean(ID("WrapAround"), wrap);
    return Levels()->ChooseOwnedLevel(&params);
  }
};

}  // namespace level_test
