// A small career for the tests: a calendar named by the test, a fresh career data table, the
// occupations, and unlockables of the collector-chip, invitational, venue, furniture, casino
// and logo types, all bound by the career and unlockables managers.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "Game/Code/CareerManager.h"
#include "Game/Code/DataDirty.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Unlockables.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

inline u32 ID(const char* name) { return CStringToID(name); }

class CCareerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CTable* global = CTable::s_pGlobalTable;
    m_pEvents = global->AddTable(ID("TestCalendar"));
    m_pEvents->DeleteAllItems();
    CTable* data = global->AddTable(ID("TestCareerData"));
    data->DeleteAllItems();
    data->AddInteger(ID("year"), 2005);
    data->AddInteger(ID("Cash"), 3625);
    for (const char* sub : {"EventsCompleted", "CurrentYearStats", "CareerStats"}) {
      data->AddTable(ID(sub));
    }
    data->AddTable(ID("NumTablesPerEvent"));
    CTable* occupations = global->AddTable(ID("TestOccupations"));
    occupations->DeleteAllItems();
    occupations->AddTable(ID("Chef"))->AddInteger(ID("Salary"), 500);
    AddUnlockables();
    gSetGameOption(ID("DifficultyLevel"), 1);
    gClearAllSaveData();
    gClearDirtyData();
    InitCareer();
  }

  // Binds the calendar as it stands now.
  void InitCareer() {
    Career()->m_bCurrentEventIsActive = false;
    Career()->m_iCurrentEvent = 0;
    Career()->Init(ID("TestCalendar"), ID("TestCareerData"), ID("TestOccupations"));
  }

  CCareerManager* Career() { return CCareerManager::Get(); }

  CTable* AddEvent(const char* name) { return m_pEvents->AddTable(ID(name)); }

  // Makes the event current and active as the launch does, without the level manager.
  void Activate(const char* name) {
    Career()->m_bCurrentEventIsActive = false;
    ASSERT_TRUE(Career()->SetCurrentEvent(ID(name)));
    Career()->m_bCurrentEventIsActive = true;
  }

  static void AddItems(CTable* info, int type, const char* items, std::initializer_list<const char*> ids) {
    CTable* row = info->GetTableByIndex(type, true);
    row->DeleteAllItems();
    row->AddSysIDToTail(ID(items));
    row->AddSysIDToTail(0);
    row->AddSysIDToTail(ID((std::string(items) + "Owned").c_str()));
    CTable* table = CTable::s_pGlobalTable->AddTable(ID(items));
    table->DeleteAllItems();
    for (const char* id : ids) {
      table->AddTable(ID(id))->AddSysID(ID("TypeName"), ID(items));
    }
  }

  void AddUnlockables() {
    CTable* global = CTable::s_pGlobalTable;
    CTable* info = global->AddTable(ID("UnlockableInfo"));
    info->DeleteAllItems();
    for (int type = 0; type < MAX_UNLOCKABLE_TYPES; ++type) {
      info->AddTableToTail();
    }
    AddItems(info, eUNLOCKABLE_COLLECTOR_CHIPS, "TestChips", {"ChipA", "ChipB"});
    AddItems(info, eUNLOCKABLE_INVITATIONAL_EVENTS, "TestInvitations", {"InviteA"});
    AddItems(info, eUNLOCKABLE_CASINOS, "TestCasinos", {"CasinoA"});
    global->Delete(ID("SavedUnlockables"));
    CUnlockablesManager::Get().Init(true);
    CUnlockablesManager::Get().ClearRecordedCalls();
  }

  // Sixteen professionals and, last, the one who never plays the heads-up events: the one list
  // of the roster's list of professionals' lists.
  static void AddPros() {
    CTable* pros = CTable::s_pGlobalTable->AddTable(ID("TestPros"));
    for (int i = 0; i < 16; ++i) {
      pros->AddSysIDToTail(ID(("Pro" + std::to_string(i)).c_str()));
    }
    pros->AddSysIDToTail(0x070561C2);
    CTable::s_pGlobalTable->AddTable(0xB2DDF8FC)->AddSysIDToTail(ID("TestPros"));
  }

  CTable* m_pEvents = nullptr;
};
