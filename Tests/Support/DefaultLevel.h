// The level manager of game tests bound to a one-level table: the final-table level, the
// default venue, current.
#pragma once

#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/LevelManager.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

inline void gTestUseDefaultLevel() {
  CTable* global = CTable::s_pGlobalTable;
  if (!global->ContainsTable(CStringToID("LevelInfo"))) {
    global->AddTable(CStringToID("LevelInfo"))->AddTable(kDefaultGameLevel)->AddString(CStringToID("displayName"),
                                                                                          "The Final Table");
    global->AddTable(CStringToID("LevelSelectLevels"))->AddSysIDToTail(kDefaultGameLevel);
  }
  CLevelManager::Get()->Init("LevelInfo", "LevelSelectLevels", "LevelLockTable");
  CLevelManager::Get()->SetCurrentLevel(kDefaultGameLevel);
}
