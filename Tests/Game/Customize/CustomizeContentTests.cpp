// The shipped customisation content: the player options, their menu, the default and the
// dealers' blueprints and the colour combinations generated looks are drawn from.
#include <gtest/gtest.h>

#include <string>

#include "Game/Code/CustomizeKeys.h"
#include "Game/Code/CustomizeManager.h"
#include "Math/Random.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Table/TableItems.h"
#include "Tools/TableCompiler/TableCompiler.h"

namespace {
// Checks the shipped character tables against the customisation manager: blueprints must come
// through validation unchanged, generated looks must stay within their gender and the loaded
// colours, and the player menu must open in the expected order. The fixture loads both data files
// into one table and lends their colours to the global table for the length of a test. Each test
// binds a blueprint table of its own to the one shared manager with Init and releases it with Exit
// before the next is bound.
u32 ID(const char* name) { return CStringToID(name); }

class CCustomizeContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The alias is made only while no temporary heap exists, since SetUp runs again for each test.
    if (!MemHeapExists(ID("HeapTemp"))) {
      MemAliasHeap(ID("HeapTemp"), STRATEGY_PERM, ID("HeapTest"));
    }
    for (const char* file : {"CustomPlayers.vqs", "Dealers.vqs"}) {
      std::string error;
      ASSERT_TRUE(LoadTableTextFile(std::string(VORN_SOURCE_DIR) + "/Data/Characters/" + file, m_Data, error)) << error;
    }
    // Colour names resolve in the global table, as on the disc.
    for (CTableItem* item = m_Data.GetItemByIndex(0); item != nullptr; item = item->GetNextItem()) {
      if (item->GetType() == CTableVec4f::ms_iTypeID) {
        CTable::s_pGlobalTable->AddVec4f(item->GetName(), static_cast<CTableVec4f*>(item)->m_cVector);
        // The names are kept so that TearDown can take these same colours out of the global table
        // again.
        m_Colours.push_back(item->GetName());
      }
    }
    m_pOptions = m_Data.GetTable(ID("CustomPlayerOptions"), true);
  }
  void TearDown() override {
    // A failing ASSERT leaves the test before its own Exit, and the manager outlives the test, so
    // the binding is dropped here.
    if (CCustomizeManager::Get()->IsInitialized()) {
      CCustomizeManager::Get()->Exit();
    }
    for (u32 name : m_Colours) {
      CTable::s_pGlobalTable->Delete(name);
    }
  }
  // The option's chosen value in a blueprint, 0 when it has none.
  static u32 Chosen(const CTable& blueprint, const char* option) {
    // Set to 0 beforehand because the result of TryToGetSysID is not looked at.
    u32 value = 0;
    blueprint.TryToGetSysID(ID(option), value);
    return value;
  }

  CTable m_Data;
  CTable* m_pOptions = nullptr;
  std::vector<u32> m_Colours;
};

TEST_F(CCustomizeContentTest, TheShippedBlueprintsAreValidAsTheyStand) {
  for (const char* name : {"SYSID_F952C081", "DefaultCustomDealerBlueprint", "Dealer_Ava", "Dealer_Bruno", "Dealer_Cleo",
                           "SYSID_30B7B0B0", "SYSID_DB800BB3", "SYSID_11CB925E", "SYSID_0731714C"}) {
    SCOPED_TRACE(name);
    // Some blueprints are listed by their id in hex: SYSID_F952C081 loses its six prefix
    // characters and is read as 0xF952C081. Hashing that text like the other names would ask for a
    // different table.
    const u32 id = std::string(name).rfind("SYSID_", 0) == 0 ? static_cast<u32>(std::stoul(name + 6, nullptr, 16)) : ID(name);
    CTable blueprint;
    blueprint.CopyTable(*m_Data.GetTable(id, true));
    CTable before;
    // Init may rewrite the blueprint it is given, so the comparison needs a copy taken before it.
    before.CopyTable(blueprint);
    CCustomizeManager::Get()->Init(&blueprint, m_pOptions, nullptr);
    CCustomizeManager::Get()->Exit();
    for (CTableItem* item = before.GetItemByIndex(0); item != nullptr; item = item->GetNextItem()) {
      // Only ids stored under the name of an option are compared; the blueprint's other items are
      // passed over.
      if (item->GetType() == CTableSysID::ms_iTypeID && m_pOptions->ContainsTable(item->GetName())) {
        EXPECT_EQ(Chosen(blueprint, GetStringFromSysID(item->GetName())), static_cast<CTableSysID*>(item)->m_iValue)
            << GetStringFromSysID(item->GetName()) << " was changed by validation";
      }
    }
  }
}

TEST_F(CCustomizeContentTest, GeneratedLooksKeepToTheirGenderAndTheCombinationColours) {
  CTable* combos = m_Data.GetTable(0xBB16FF60, true);
  CTable blueprint;
  CCustomizeManager* manager = CCustomizeManager::Get();
  manager->Init(&blueprint, m_pOptions, nullptr);
  int hairs[3] = {};
  for (s32 seed = 0; seed < 600; ++seed) {
    // Odd seeds are female and even ones male, which gives 300 looks of each over the 600 seeds.
    const bool female = seed % 2 == 1;
    CTable base;
    base.AddSysID(ID("gender"), ID(female ? "female" : "male"));
    EngAsyncRandom.SetSeed(seed);
    manager->RandomizeBlueprint(combos, &base);
    const char* own = female ? "female_hair" : "male_hair";
    const char* other = female ? "male_hair" : "female_hair";
    ASSERT_NE(Chosen(blueprint, own), 0u) << seed;
    ASSERT_EQ(Chosen(blueprint, other), 0u) << seed << ": the other gender's hair";
    ASSERT_EQ(Chosen(blueprint, female ? "male_shirt" : "female_shirt"), 0u) << seed;
    // The other gender's hat reads as the value none, while its hair and shirt above have no value
    // at all and read 0.
    ASSERT_EQ(Chosen(blueprint, female ? "male_hat" : "female_hat"), ID("none")) << seed;
    ASSERT_NE(Chosen(blueprint, female ? "female_shirt" : "male_shirt"), ID("shirt_dealer")) << "weight 0";
    if (!female) {
      const u32 hair = Chosen(blueprint, own);
      hairs[hair == ID("hair_short") ? 0 : hair == ID("bald") ? 1 : 2] += 1;
    }
    CCustomizeOption shirt;
    ASSERT_EQ(manager->GetOption(ID("shirt_colour"), shirt), 1);
    Color4 colour;
    shirt.GetBlueprintValue(colour);
    bool named = false;
    for (u32 name : m_Colours) {
      // Both sides are compared as packed colours, after the table's floats have gone through the
      // same conversion to whole components.
      named = named || Customize::ToColor4(CTable::s_pGlobalTable->GetVec4f(name, true)).m_uRGBA == colour.m_uRGBA;
    }
    ASSERT_TRUE(named) << seed << ": a shirt tint of the combinations";
    float skin = -1.0f;
    ASSERT_TRUE(blueprint.TryToGetFloat(ID("skin_tone"), skin));
    ASSERT_TRUE(skin >= 0.0f && skin <= 90.0f) << skin;
  }
  manager->Exit();
  // Weighted 0.2, 0.3 and 0.5 over 300 looks.
  EXPECT_NEAR(hairs[0], 60, 30);
  // Chance alone moves these counts by fewer than 9 looks in one standard deviation, so 30 leaves
  // wide room. The seeds are fixed, so a given generator repeats the same counts on every run.
  EXPECT_NEAR(hairs[1], 90, 30);
  EXPECT_NEAR(hairs[2], 150, 30);
}

TEST_F(CCustomizeContentTest, ThePlayerMenuIsThreeLevelsDeepOverTheOptions) {
  CTable blueprint;
  blueprint.CopyTable(*m_Data.GetTable(0xF952C081, true));
  CTable* root = m_Data.GetTable(ID("CustomPlayerMenu"), true);
  CCustomizeManager* manager = CCustomizeManager::Get();
  manager->Init(&blueprint, m_pOptions, root);
  CCustomizeMenu menu;
  ASSERT_EQ(manager->GetCurrentMenu(menu), 1);
  EXPECT_STREQ(menu.GetItemString(0), "Looks");
  ASSERT_EQ(manager->GoToSubMenu(0), 1);
  manager->GetCurrentMenu(menu);
  ASSERT_EQ(menu.GetNumItems(), 5);
  EXPECT_EQ(menu.GetItemOption(2), ID("skin_tone"));
  EXPECT_EQ(menu.GetItemOption(4), ID("Voice"));
  ASSERT_EQ(manager->GoToSubMenu(3), 1);
  ASSERT_EQ(manager->GoToSubMenu(0), 1);
  EXPECT_EQ(manager->GetMenuDepth(), 4) << "the root, looks, hair and the hair option";
  manager->GetCurrentMenu(menu);
  EXPECT_EQ(menu.GetOptionName(), ID("male_hair"));
  EXPECT_EQ(menu.GetNumItems(), 3);
  EXPECT_STREQ(menu.GetItemString(1), "Bald");
  EXPECT_EQ(menu.GetItemType(1), ITEM_SWITCH);
  unsigned long selection = 0;
  ASSERT_EQ(manager->GoToPreviousMenu(selection), 1);
  ASSERT_EQ(manager->GoToPreviousMenu(selection), 1);
  // The second step back leaves the hair menu, so the index reported is the 3 that opened it from
  // the looks.
  EXPECT_EQ(selection, 3u) << "back on the hair entry of the looks";
  manager->Exit();
}
}  // namespace
