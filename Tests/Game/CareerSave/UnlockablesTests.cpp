/*
 * Runs the unlockables manager against a small world of item types built in the global table
 * before each test and deleted after it. The fixture's helpers write the rows the manager looks
 * up: one row per type in UnlockableInfo, one table per type with its items, and condition rows on
 * demand. The manager is a single shared object, so it is initialised again once the tables stand,
 * and every test starts with nothing owned but ChipDefault. The tests then award, remove and count
 * items through the manager and read the result back with Owned.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "CareerSaveFixture.h"
#include "Game/Code/DataDirty.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Unlockables.h"

namespace career_save_test {
namespace {

// Chips (one by default), shirts and hats of both genders, furniture, and a group.
class UnlockablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CTable* info = Global()->AddTable(ID("UnlockableInfo"));
    info->DeleteAllItems();
    // One empty row per type, so that a row's index equals its type value. AddType looks its row
    // up by that index and must run after this loop.
    for (int type = 0; type < MAX_UNLOCKABLE_TYPES; ++type) {
      info->AddTableToTail();
    }
    Global()->AddString(ID("ChipTypeText"), "Chip");
    CTable* chips = AddType(eUNLOCKABLE_COLLECTOR_CHIPS, "UChips", {"ChipA", "ChipB", "ChipDefault"});
    // This becomes the fourth entry of the chips row, behind the three that AddType wrote. It
    // leads to the word "Chip" in the composite string "Ace Chip".
    info->GetTableByIndex(eUNLOCKABLE_COLLECTOR_CHIPS, true)->AddSysIDToTail(ID("ChipTypeText"));
    chips->GetTable(ID("ChipDefault"), true)->AddBoolean(ID("AvailableByDefault"), true);
    chips->GetTable(ID("ChipA"), true)->AddString(ID("displayName"), "Ace");
    AddType(eUNLOCKABLE_SHIRTS, "UShirts", {"ShirtM", "ShirtF"});
    AddType(eUNLOCKABLE_HATS, "UHats", {"HatM", "HatF"});
    AddType(eUNLOCKABLE_FURNITURE, "UFurniture", {"Sofa"});
    CTable* groups = AddType(eUNLOCKABLE_GROUPS, "UGroups", {"Lounge"});
    CTable* members = groups->GetTable(ID("Lounge"), true)->AddTable(ID("ItemList"));
    for (const char* member : {"Sofa", "ChipB"}) {
      CTable* row = members->AddTableToTail();
      row->AddSysID(ID("Unlockable"), ID(member));
      // The first letter decides the type: Sofa is furniture, ChipB a chip. A member with another
      // initial S would be filed as furniture too.
      row->AddSysID(ID("Type"), ID(member[0] == 'S' ? "UFurniture" : "UChips"));
    }
    CTable* blueprint = Global()->AddTable(ID("UBlueprint"));
    blueprint->DeleteAllItems();
    blueprint->AddString(ID("Gender"), "Female");
    // A male shirt in a female blueprint, so that a test can see it left alone.
    blueprint->AddSysID(ID("Male_Shirt"), ID("ShirtM"));
    blueprint->AddSysID(ID("Female_Shirt"), ID("ShirtF"));
    blueprint->AddSysID(ID("Female_Hat"), ID("HatF"));
    // Ownership saved by an earlier test has to go before Init, or its items would still count as
    // owned.
    Global()->Delete(ID("SavedUnlockables"));
    Global()->Delete(ID("StockPlayersUsed"));
    U().Init(true);
    U().ClearRecordedCalls();
    // The building above may leave dirty bits; the first award is compared with exactly 0x01.
    gClearDirtyData();
  }

  void TearDown() override {
    for (const char* key : {"UnlockableInfo", "UChips", "UShirts", "UHats", "UFurniture", "UGroups", "UBlueprint",
                            "SavedUnlockables", "UConditions", "ChipTypeText"}) {
      Global()->Delete(ID(key));
    }
  }

  static CTable* Global() { return CTable::s_pGlobalTable; }
  static CUnlockablesManager& U() { return CUnlockablesManager::Get(); }

  // Fills the type's row with three ids in a fixed order: the item table, a 0, and the name with
  // "Owned" added, so UChips is paired with UChipsOwned. Returns the item table so that the caller
  // can add fields to single items.
  static CTable* AddType(int type, const char* name, std::initializer_list<const char*> items) {
    CTable* row = Global()->GetTable(ID("UnlockableInfo"), true)->GetTableByIndex(type, true);
    row->AddSysIDToTail(ID(name));
    row->AddSysIDToTail(0);
    row->AddSysIDToTail(ID((std::string(name) + "Owned").c_str()));
    CTable* table = Global()->AddTable(ID(name));
    table->DeleteAllItems();
    for (const char* item : items) {
      table->AddTable(ID(item))->AddSysID(ID("TypeName"), ID(name));
    }
    return table;
  }

  // Appends a row to UConditions, creating the table on the first call. The row is returned
  // without a value: the caller adds the number, value table or difficulty that its condition
  // needs.
  static CTable* AddCondition(u32 condition, const char* item, const char* type) {
    CTable* rows = Global()->GetTable(ID("UConditions"), false);
    CTable* row = (rows != nullptr ? rows : Global()->AddTable(ID("UConditions")))->AddTableToTail();
    row->AddSysID(ID("Condition"), condition);
    row->AddSysID(ID("Unlockable"), ID(item));
    row->AddSysID(ID("Type"), ID(type));
    return row;
  }

  // The count the user holds, 0 if none. The type is left unknown, so the manager has to find it
  // from the item.
  static int Owned(const char* item) { return U().DoesUserHaveUnlockable(ID(item), UNLOCKABLE_TYPE_UNKNOWN); }
};

TEST_F(UnlockablesTest, AnAwardUpToItsMaximumGivesAndQueuesEachTime) {
  EXPECT_TRUE(U().AwardUnlockable(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS, 1));
  EXPECT_EQ(gIsDataDirty(), 0x01u);
  EXPECT_FALSE(U().AwardUnlockable(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS, 1));
  EXPECT_EQ(Owned("ChipA"), 1);
  EXPECT_EQ(U().GetUnlockablesInDispatchQueue(), 1);
  // Looking at the next item does not take it off the queue: the final count of 3 includes this
  // first award.
  EXPECT_EQ(U().GetNextUnlockableToDispatch(), ID("ChipA"));
  char text[32];
  ASSERT_EQ(U().GetCompositeStringForUnlockable(ID("ChipA"), text, sizeof text, -1), 1);
  EXPECT_STREQ(text, "Ace Chip");
  // A collectable several times; an item no type holds is not awarded.
  EXPECT_TRUE(U().AwardUnlockable(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS, 3));
  // With a maximum of 3 the count goes from 1 to 2 to 3, and the next award is refused. Refused
  // awards queue nothing, so the queue holds 1 + 2 = 3.
  EXPECT_TRUE(U().AwardUnlockable(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS, 3));
  EXPECT_FALSE(U().AwardUnlockable(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS, 3));
  EXPECT_FALSE(U().AwardUnlockable(ID("Nothing"), UNLOCKABLE_TYPE_UNKNOWN, 1));
  EXPECT_EQ(U().GetUnlockablesInDispatchQueue(), 3);
}

TEST_F(UnlockablesTest, AnItemIsFoundInWhicheverTypeHoldsIt) {
  CUnlockable item;
  ASSERT_TRUE(U().GetUnlockable(ID("Sofa"), item, UNLOCKABLE_TYPE_UNKNOWN));
  EXPECT_EQ(item.GetTypeName(), ID("UFurniture"));
  EXPECT_EQ(U().ValidateUnlockableType(ID("Sofa"), 40), eUNLOCKABLE_FURNITURE);
  EXPECT_EQ(U().GetTypeFromID(ID("UHats")), eUNLOCKABLE_HATS);
  // Sofa is an item inside a type, not a type, so its id names none.
  EXPECT_EQ(U().GetTypeFromID(ID("Sofa")), UNLOCKABLE_TYPE_UNKNOWN);
}

TEST_F(UnlockablesTest, RemovingAnItemNotOwnedGrantsTheDefaultsAgain) {
  EXPECT_EQ(Owned("ChipDefault"), 1);
  EXPECT_TRUE(U().RemoveUnlockableFromUser(ID("ChipDefault"), eUNLOCKABLE_COLLECTOR_CHIPS));
  EXPECT_EQ(Owned("ChipDefault"), 0);
  EXPECT_EQ(U().GetNumUnlockablesEarned(eUNLOCKABLE_COLLECTOR_CHIPS), 1);  // the entry stays at 0
  // ChipB was never given, so this removal fails, and it is the failure that grants the defaults:
  // ChipDefault goes from 0 back to 1. The successful removal above left it at 0.
  EXPECT_FALSE(U().RemoveUnlockableFromUser(ID("ChipB"), eUNLOCKABLE_COLLECTOR_CHIPS));
  EXPECT_EQ(Owned("ChipDefault"), 1);
}

TEST_F(UnlockablesTest, ATableConditionComparesWithTheEntryAtTheIndex) {
  CTable* values = AddCondition(ID("Table"), "ChipA", "UChips")->AddTable(ID("ValueTable"));
  for (int v : {10, 20, 30, 40}) {
    values->AddIntegerToTail(v);
  }
  const u32 conditions = ID("UConditions");
  // Index 3 selects 40, the last of the four entries, and 39 falls one short. Index 4 lies past
  // the end, so even 1000 awards nothing.
  EXPECT_EQ(U().CheckForUnlockablesBasedOnConditions(39, conditions, 3), 0);
  EXPECT_EQ(U().CheckForUnlockablesBasedOnConditions(1000, conditions, 4), 0);
  EXPECT_EQ(Owned("ChipA"), 0);
  // Reaching the entry exactly is enough.
  EXPECT_EQ(U().CheckForUnlockablesBasedOnConditions(40, conditions, 3), 1);
  EXPECT_EQ(Owned("ChipA"), 1);
  EXPECT_EQ(U().CheckForUnlockablesBasedOnConditions(100, ID("NoSuchConditions"), 0), 0);
}

TEST_F(UnlockablesTest, ThresholdAndDifficultyGroupConditions) {
  AddCondition(ID("Points"), "ChipB", "UChips")->AddInteger(ID("value"), 500);
  CTable* group = AddCondition(0x3232AB14, "Lounge", "UGroups");
  group->AddInteger(ID("value"), 100);
  const u32 conditions = ID("UConditions");
  gSetGameOption(ID("DifficultyLevel"), 1);
  // The mode is read back instead of assumed to be 1, so the rows below differ from or match
  // whatever the game reports.
  const int difficulty = gGetDifficultyMode();
  group->AddInteger(ID("DifficultySetting"), difficulty + 1);
  // 499 misses the 500 points by one. The group's value of 100 is reached, so only its difficulty
  // setting holds it back.
  EXPECT_EQ(U().CheckForUnlockablesBasedOnConditions(499, conditions, 0), 0);
  EXPECT_EQ(Owned("Lounge"), 0);
  // Writing the same key again replaces the setting; the row now matches the current difficulty.
  group->AddInteger(ID("DifficultySetting"), difficulty);
  // The chip of the points row, then the group and the one member not owned yet (the
  // group itself is not counted).
  EXPECT_EQ(U().CheckForUnlockablesBasedOnConditions(500, conditions, 0), 2);
  EXPECT_EQ(Owned("Lounge"), 1);
  EXPECT_EQ(Owned("Sofa"), 1);
  EXPECT_EQ(Owned("ChipB"), 1);
  EXPECT_EQ(U().CheckForUnlockablesBasedOnConditions(500, conditions, 0), 0);
}

TEST_F(UnlockablesTest, ABlueprintGivesAndTakesTheClothesOfItsGender) {
  EXPECT_EQ(U().MakeBlueprintItemsAvailable(ID("UBlueprint")), 2);
  EXPECT_EQ(Owned("ShirtF"), 1);
  EXPECT_EQ(Owned("HatF"), 1);
  EXPECT_EQ(Owned("ShirtM"), 0);
  // Only items newly given are counted, so a second call answers 0.
  EXPECT_EQ(U().MakeBlueprintItemsAvailable(ID("UBlueprint")), 0);
  EXPECT_EQ(U().RemoveBlueprintItems(ID("UBlueprint")), 2);
  EXPECT_EQ(Owned("ShirtF"), 0);
  // A stock player's clothes are always owned.
  Global()->AddTable(ID("StockPlayersUsed"))->AddSysIDToTail(ID("UBlueprint"));
  // The blueprint's clothes were just taken away; naming it in StockPlayersUsed brings them back
  // with the defaults.
  U().MakeUnlockablesAvailableByDefault();
  EXPECT_EQ(Owned("HatF"), 1);
  // TearDown does not delete this table.
  Global()->Delete(ID("StockPlayersUsed"));
}

TEST_F(UnlockablesTest, TheRandomOwnedItemAndTheUnlockLevel) {
  U().RemoveAllUnlockablesOfSpecifiedType(eUNLOCKABLE_FURNITURE);
  EXPECT_EQ(U().BuildUnlockedTable(eUNLOCKABLE_FURNITURE, false), 0u);
  // With true the item is returned although nobody owns it; with false the empty ownership gives
  // 0.
  EXPECT_EQ(U().BuildUnlockedTable(eUNLOCKABLE_FURNITURE, true), ID("Sofa"));
  U().GiveUnlockableToUser(ID("ChipB"), eUNLOCKABLE_COLLECTOR_CHIPS);
  U().RemoveUnlockableFromUser(ID("ChipDefault"), eUNLOCKABLE_COLLECTOR_CHIPS);
  // ChipDefault still has an entry, at count 0, and ChipA was never given. Twenty random draws
  // that all give ChipB show that an entry at 0 is not drawn.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(U().BuildUnlockedTable(eUNLOCKABLE_COLLECTOR_CHIPS, false), ID("ChipB"));
  }
  CTable* levels = Global()->GetTable(ID("SavedUnlockables"), true)->AddTable(0x829BB2DE);
  levels->AddTable(ID("First"))->AddInteger(ID("UnlockLevel"), 2);
  levels->AddTable(ID("Second"))->AddInteger(ID("UnlockLevel"), 3);
  // The level is the sum over the entries: 2 + 3 = 5.
  U().ComputeUnlockLevel();
  EXPECT_EQ(U().m_UnlockLevel, 5);
  // Clears the level and what was earned, then the defaults are owned again.
  U().RemoveAllUnlockables();
  EXPECT_EQ(U().m_UnlockLevel, 0);
  EXPECT_EQ(Owned("ChipB"), 0);
  EXPECT_EQ(Owned("ChipDefault"), 1);
}

}  // namespace
}  // namespace career_save_test
