// The level side of the level manager: lock states, look-ups and choosing an owned level.
#include "Game/Levels/LevelFixture.h"
#include "Support/TableTestEnvironment.h"

VORN_TABLE_TEST_ENVIRONMENT();

namespace level_test {
namespace {

using CLevelManagerTest = CLevelTest;

// The answer is the matching row plus one, which keeps 0 free for a name found nowhere. "mrone"
// sits in row 1, so it answers 2, and the lock of level_02 goes from 1 to 0 with it.
TEST_F(CLevelManagerTest, CheckToUnlockLevelFindsTheNameInAnyCaseAndAnswersItsRowPlusOne) {
  // The cast picks the overload that takes a level's id. The plain ints further down go to the one
  // that takes a menu index.
  EXPECT_EQ(Levels()->LevelIsLocked(static_cast<unsigned long>(ID("level_02"))), 1);
  EXPECT_EQ(Levels()->CheckToUnlockLevel("mrone"), 2);
  EXPECT_EQ(Levels()->LevelIsLocked(static_cast<unsigned long>(ID("level_02"))), 0);
  EXPECT_EQ(Levels()->CheckToUnlockLevel("CHARGERS"), 1);
  // A row whose level is not on the menu still answers its row.
  EXPECT_EQ(Levels()->CheckToUnlockLevel("O2"), 17);
  EXPECT_EQ(Levels()->CheckToUnlockLevel("nowhere"), 0);
  // Index 0 is still locked although "CHARGERS" answered 1: the answer is a row of the lookup
  // table plus one, not a place on the menu.
  EXPECT_EQ(Levels()->LevelIsLocked(0), 1);
  EXPECT_EQ(Levels()->LevelIsLocked(2), 1);
  // "O2" answered 17, so it is in the last row. A row added to the lookup table changes this
  // number.
  EXPECT_EQ(gNumLevelLookups, 17);
}

// Both setters answer the menu index they changed, here 2 for level_10 as the third entry, and a
// negative number when the id is not on the menu.
TEST_F(CLevelManagerTest, LevelsOffTheMenuCountAsLockedAndCannotBeChangedById) {
  EXPECT_EQ(Levels()->LevelIsLocked(static_cast<unsigned long>(ID("level_99"))), 1);
  EXPECT_LT(Levels()->UnlockLevel(static_cast<unsigned long>(ID("level_99"))), 0);
  EXPECT_EQ(Levels()->UnlockLevel(static_cast<unsigned long>(ID("level_10"))), 2);
  EXPECT_EQ(Levels()->LevelIsLocked(2), 0);
  EXPECT_EQ(Levels()->LockLevel(static_cast<unsigned long>(ID("level_10"))), 2);
  EXPECT_EQ(Levels()->LevelIsLocked(2), 1);
  // Only menu entries with a lock entry are found; an index past the lock table is locked.
  CTable::s_pGlobalTable->GetTable(ID("LevelLockTable"), true)->DeleteAllItems();
  // The menu still lists level_02 at index 1, but with no items left in the lock table that index
  // has no partner, so the search answers -1.
  EXPECT_EQ(Levels()->FindMenuLevelIndexByID(ID("level_02")), -1);
  EXPECT_EQ(Levels()->LevelIsLocked(1), 1);
}

// The manager must not go on using a table that has been deleted from the global table, so a
// look-up after a replacement has to reach the new one.
TEST_F(CLevelManagerTest, AReplacedOrMissingLockTableIsFetchedAgain) {
  CTable::s_pGlobalTable->Delete(ID("LevelLockTable"));
  CTable* fresh = CTable::s_pGlobalTable->AddTable(ID("LevelLockTable"));
  // One entry with 0, where the fixture writes 1 for locked, so index 0 reads as unlocked only if
  // the new table is used.
  fresh->AddIntegerToTail(0);
  EXPECT_EQ(Levels()->LevelIsLocked(0), 0);
  EXPECT_EQ(Levels()->GetLevelLockTable(), fresh);
  CTable::s_pGlobalTable->Delete(ID("LevelLockTable"));
  // With no table under the key, the getter makes an empty one and puts it in the global table.
  // Without entries, level_02 then counts as locked.
  CTable* made = Levels()->GetLevelLockTable();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->m_iNumItems, 0);
  EXPECT_EQ(CTable::s_pGlobalTable->GetTable(ID("LevelLockTable"), false), made);
  EXPECT_EQ(Levels()->LevelIsLocked(static_cast<unsigned long>(ID("level_02"))), 1);
}

// The lock entry and the player's ownership are kept in two places, and the call has to change
// both: the lock table for the menu, the unlockables for choosing a level.
TEST_F(CLevelManagerTest, UnlockAllLevelsClearsEveryLockAndGivesEveryLevel) {
  Levels()->UnlockAllLevels();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Levels()->LevelIsLocked(i), 0);
    EXPECT_EQ(CUnlockablesManager::Get().DoesUserHaveUnlockable(ID(kLevels[i]), eUNLOCKABLE_LEVELS), 1);
  }
}

TEST_F(CLevelManagerTest, LookUpsOfKnownAndUnknownLevels) {
  EXPECT_STREQ(Levels()->GetLevelDisplayName(ID("level_02")), "level_02");
  // An unknown id gets a fixed text instead of null, so the name can be shown without a check.
  EXPECT_STREQ(Levels()->GetLevelDisplayName(ID("level_99")), "Level 1");
  EXPECT_EQ(Levels()->GetLevelChipPrize(ID("level_final_table")), ID("chip_final"));
  // 0 stands both for a level without a ChipPrize entry and for an unknown level. A caller cannot
  // tell the two apart by it.
  EXPECT_EQ(Levels()->GetLevelChipPrize(ID("level_02")), 0u);
  EXPECT_EQ(Levels()->GetLevelChipPrize(ID("level_99")), 0u);
  EXPECT_EQ(Levels()->GetCurrentLevelAmbience(), nullptr);
  EXPECT_EQ(Levels()->SetCurrentLevel(ID("level_99")), 0);
  EXPECT_EQ(Levels()->GetCurrentLevelID(), 0u);
  EXPECT_EQ(Levels()->SetCurrentLevel(ID("level_final_table")), 1);
  EXPECT_STREQ(Levels()->GetCurrentLevelAmbience(), "casino_hum");
  CLevel level;
  EXPECT_TRUE(Levels()->GetCurrentLevel(level));
  EXPECT_EQ(level.m_pLevelTable->GetName(), ID("level_final_table"));
  // A failed look-up leaves the caller's level as it was, so it still holds the final table.
  EXPECT_FALSE(Levels()->GetLevel(ID("level_99"), level));
  EXPECT_EQ(level.m_pLevelTable->GetName(), ID("level_final_table"));
  // Index 7 is past the three menu entries, yet the call answers 1 and the final table is current
  // afterwards. The answer does not tell whether the index was in range.
  EXPECT_EQ(Levels()->SetCurrentLevelByIndex(7), 1);
  EXPECT_EQ(Levels()->GetCurrentLevelID(), ID("level_final_table"));
  EXPECT_EQ(Levels()->SetCurrentLevelByIndex(2), 1);
  EXPECT_EQ(Levels()->GetCurrentLevelID(), ID("level_10"));
  EXPECT_TRUE(Levels()->GetLevelByIndex(1, level));
  EXPECT_EQ(level.m_pLevelTable->GetName(), ID("level_02"));
  // The fixture fills LevelInfo and the menu in the same order, so a level has the same index in
  // both here.
  EXPECT_TRUE(Levels()->GetLevelByAllLevelsIndex(2, level));
  EXPECT_EQ(level.m_pLevelTable->GetName(), ID("level_10"));
  EXPECT_FALSE(Levels()->GetLevelByAllLevelsIndex(3, level));
  EXPECT_EQ(Levels()->GetAllLevelsIndexOfLevel(ID("level_02")), 1);
  EXPECT_EQ(Levels()->GetAllLevelsIndexOfLevel(ID("level_99")), -1);
  EXPECT_EQ(Levels()->GetNumberOfLevels(), 3);
}

// Owned: the final table and level_10 of the three.
TEST_F(CLevelManagerTest, CyclingStepsOverLevelsThePlayerDoesNotOwn) {
  Own({"level_final_table", "level_10"});
  const u32 first = ID("level_final_table");
  const u32 last = ID("level_10");
  // start is the current level before the call, result the answer and level the current one
  // afterwards. Going next from index 0 skips level_02 at index 1 and ends at index 2. Asking for
  // level_02 by name moves on to level_10 in the same way, "none" keeps the current level, and an
  // id off the menu ends at the first owned one.
  const struct {
    const char* key;
    const char* value;
    bool wrap;
    u32 start;
    int result;
    u32 level;
  } kCases[] = {
      {"direction", "previous", false, first, 0, first},
      {"direction", "previous", true, first, 1, last},
      {"direction", "next", false, first, 1, last},
      {"direction", "next", false, last, 0, last},
      {"direction", "next", true, last, 1, first},
      {"level", "level_02", false, first, 1, last},
      {"level", "level_final_table", false, last, 1, first},
      {"level", "none", false, last, 1, last},
      {"level", "level_99", false, last, 1, first},
  };
  for (const auto& c : kCases) {
    // Set directly, so that a row does not depend on where the one before it ended.
    Levels()->m_iCurrentLevel = c.start;
    EXPECT_EQ(Choose(c.key, c.value, c.wrap), c.result) << c.key << " " << c.value << " wrap " << c.wrap;
    EXPECT_EQ(Levels()->GetCurrentLevelID(), c.level) << c.key << " " << c.value << " wrap " << c.wrap;
  }
}

// With LevelFrom the value is not a level but the name of a global entry that holds one.
TEST_F(CLevelManagerTest, LevelFromAGlobalKeyAndRandomLevelsAreOwnedOnes) {
  Own({"level_02"});
  CTable::s_pGlobalTable->AddSysID(ID("LastVenue"), ID("level_02"));
  Levels()->m_iCurrentLevel = 0;
  EXPECT_EQ(Choose("LevelFrom", "LastVenue", false), 1);
  EXPECT_EQ(Levels()->GetCurrentLevelID(), ID("level_02"));
  // A random draw could hit the owned level by luck, so it is repeated. The start is set back to a
  // level not owned each time, which means the draw has to change it.
  for (int i = 0; i < 20; ++i) {
    Levels()->m_iCurrentLevel = ID("level_final_table");
    CTable params;
    params.AddBoolean(ID("Random"), true);
    EXPECT_EQ(Levels()->ChooseOwnedLevel(&params), 1);
    EXPECT_EQ(Levels()->GetCurrentLevelID(), ID("level_02"));
  }
  EXPECT_EQ(Levels()->ChooseOwnedLevel(nullptr), 0);
}

// With wrap on and no level owned, a search without a stop after one full round would never
// return.
TEST_F(CLevelManagerTest, ASearchWithNothingOwnedEndsAndLeavesTheLevel) {
  Levels()->m_iCurrentLevel = ID("level_02");
  EXPECT_EQ(Choose("direction", "next", true), 0);
  EXPECT_EQ(Choose("level", "level_10", true), 0);
  EXPECT_EQ(Levels()->GetCurrentLevelID(), ID("level_02"));
}

// In a tournament, ownership is asked for under the multi-table type. The player has level_02 only
// as an ordinary level, so the step passes over it and ends at the final table.
TEST_F(CLevelManagerTest, TournamentsChooseAmongTheMultiTableLevels) {
  CUnlockablesManager::Get().GiveUnlockableToUser(ID("level_final_table"), eUNLOCKABLE_MULTITABLE_LEVELS);
  Own({"level_02"});
  Levels()->m_iIsTournament = TOURNAMENT_FAKING;
  Levels()->m_iCurrentLevel = ID("level_02");
  EXPECT_EQ(Choose("direction", "next", true), 1);
  EXPECT_EQ(Levels()->GetCurrentLevelID(), ID("level_final_table"));
}

}  // namespace
}  // namespace level_test
