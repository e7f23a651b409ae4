// What a blueprint gives a character's body: the meshes kept from the base model and the
// textures swapped on it, read from the customisation options with conditions decided by a
// stand-in for the customisation manager.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Code/CharacterBlueprints.h"
#include "Game/Code/CustomizeManager.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

VORN_TABLE_TEST_ENVIRONMENT();

namespace {
const u32 kOptions = 0x68250197;  // "CustomPlayerOptions"
const u32 kValues = 0xC558B319;
const u32 kMeshes = 0x3E50F225;
const u32 kVariants = 0x02E28305;
const u32 kVariantConditions = 0x422977BC;
const u32 kSwaps = 0x1B67079E;
const u32 kConditionalSwaps = 0x693A661E;
const u32 kNoMeshesWhen = 0xBC8960F6;
const u32 kMeshesOnlyWhen = 0xC24691B5;
const u32 kDefault = 0xB6B09961;
const u32 kSrc = 0x9FBBDB72;
const u32 kDest = 0x7799D66C;
const u32 kOptionType = 0x8834616B;
const u32 kEnableWhen = SYSID("EnableWhen");
const u32 kHolds = 0x4E6F4C64;  // a condition table's verdict for the stand-in

u32 ID(const char* name) { return TableTestID(name); }

// Decides a condition table by its verdict entry and counts the tables it was asked about.
class CConditionStandIn : public CCustomizeManager {
 public:
  // The verdict starts as false, so a condition table has to say that it holds.
  bool EvaluateOptionConditions(CTable* conditions) override {
    ++m_iAsked;
    bool holds = false;
    conditions->TryToGetBoolean(kHolds, holds);
    return holds;
  }
  int m_iAsked = 0;
};

class CBlueprintListTest : public ::testing::Test {
 protected:
  // Reuses the options table if the global table has one already, and empties it so that options
  // added elsewhere cannot add meshes or swaps to the expected lists. The blueprint is made anew
  // each time.
  void SetUp() override {
    CCustomizeManager::ms_pTestInstance = &m_Manager;
    if (!Global()->TryToGetTable(kOptions, m_pOptions)) {
      m_pOptions = Global()->AddTable(kOptions);
    }
    m_pOptions->DeleteAllItems();
    m_pBlueprint = Global()->AddTable(ID("TestBlueprint"));
    Global()->Delete(kBlueprintMeshList);
    Global()->Delete(kBlueprintTextureSwapList);
  }
  void TearDown() override {
    Global()->Delete(ID("TestBlueprint"));
    Global()->Delete(kBlueprintMeshList);
    Global()->Delete(kBlueprintTextureSwapList);
    m_pOptions->DeleteAllItems();
    // m_Manager is a member of the fixture, so the global pointer to it must be cleared before the
    // fixture is destroyed.
    CCustomizeManager::ms_pTestInstance = nullptr;
  }
  static CTable* Global() { return CTable::s_pGlobalTable; }
  // A case of a table starts from empty options, blueprint and lists.
  void Fresh() {
    // This deletes the blueprint and empties the options, so table pointers taken before the call
    // are stale and a case has to build its tables after it.
    TearDown();
    SetUp();
  }

  // A value option with one value chosen in the blueprint; returns the value's table.
  CTable* Value(const char* option, const char* value) {
    // Writes both halves of a choice: the definition among the options and the entry in the
    // blueprint. They meet only through equal IDs, the option's as the key and the value's as the
    // blueprint entry's content.
    CTable* definition = m_pOptions->AddTable(ID(option));
    definition->AddSysID(kOptionType, OPTION_VALUE);
    CTable* entry = definition->AddTable(kValues)->AddTable(ID(value));
    m_pBlueprint->AddSysID(ID(option), ID(value));
    return entry;
  }
  static void Meshes(CTable* table, std::initializer_list<const char*> names) {
    CTable* meshes = table->AddTable(kMeshes);
    for (const char* name : names) {
      meshes->AddSysIDToTail(ID(name));
    }
  }
  // The key says what the conditions govern: a variant or conditional set, an option's meshes, or
  // whether an option is enabled. The verdict inside has the same form for each.
  static void Conditions(CTable* table, u32 key, bool holds) { table->AddTable(key)->AddBoolean(kHolds, holds); }
  // Records are added at the tail, so the order of the calls is the order in which the builder
  // meets them.
  static CTable* Swap(CTable* into, const char* src, const char* dest) {
    CTable* swap = into->AddTableToTail();
    swap->AddSysID(kSrc, ID(src));
    swap->AddSysID(kDest, ID(dest));
    return swap;
  }
  // The built list keeps a mesh's ID as the item's name, unlike the input arrays, where it is the
  // item's value. The IDs come back in list order, so comparisons check order as well as
  // membership.
  static std::vector<u32> MeshList() {
    std::vector<u32> ids;
    const CTable* list = Global()->GetTable(kBlueprintMeshList, true);
    for (CTableItem* item = list->GetItemByIndex(0); item != nullptr; item = item->GetNextItem()) {
      ids.push_back(item->GetName());
    }
    return ids;
  }
  static std::vector<std::pair<u32, u32>> SwapList() {
    std::vector<std::pair<u32, u32>> swaps;
    const CTable* list = Global()->GetTable(kBlueprintTextureSwapList, true);
    for (int i = 0; i < list->m_iNumItems; ++i) {
      const CTable* swap = list->GetTableByIndex(i, true);
      swaps.emplace_back(swap->GetSysID(kSrc, true), swap->GetSysID(kDest, true));
    }
    return swaps;
  }
  static std::pair<u32, u32> S(const char* src, const char* dest) { return {ID(src), ID(dest)}; }

  CConditionStandIn m_Manager;
  CTable* m_pOptions = nullptr;
  CTable* m_pBlueprint = nullptr;
};

// With the condition holding, the list is brim, crown, band: the variant's mesh follows the
// value's own. With it failing, only brim and crown remain.
TEST_F(CBlueprintListTest, MeshesOfTheChosenValueAndOfTheVariantsWhoseConditionsHold) {
  for (bool holds : {true, false}) {
    SCOPED_TRACE(holds);
    Fresh();
    CTable* hat = Value("hat", "cowboy");
    Meshes(hat, {"brim", "crown"});
    CTable* variant = hat->AddTable(kVariants)->AddTableToTail();
    Conditions(variant, kVariantConditions, holds);
    Meshes(variant, {"band"});
    // Not chosen, and a value that is not a SysID: neither adds.
    m_pOptions->GetTable(ID("hat"), true)->GetTable(kValues, true)->AddTable(ID("derby"))->AddTable(kMeshes)->AddSysIDToTail(ID("derbymesh"));
    // The blueprint entry is an integer, so it names no value, and the builder has to pass over
    // it.
    m_pBlueprint->AddInteger(ID("shirt"), 3);
    gCreateMeshListFromBlueprint(m_pBlueprint);
    std::vector<u32> expected = {ID("brim"), ID("crown")};
    if (holds) {
      expected.push_back(ID("band"));
    }
    EXPECT_EQ(MeshList(), expected);
    EXPECT_FALSE(CCustomizeManager::Get()->IsInitialized()) << "the session is ended";
  }
}

// Only the hair option carries conditions, while both options offer sharedmesh. That separates a
// mesh dropped as a duplicate from one dropped because its option was ruled out.
TEST_F(CBlueprintListTest, AnOptionsConditionsDecideWhetherItAddsMeshesAndAMeshIsListedOnce) {
  struct SCase {
    const char* name;
    int noMeshesWhen;    // -1 absent, else whether it holds
    int meshesOnlyWhen;  // -1 absent, else whether it holds
    bool adds;
  } cases[] = {{"no conditions", -1, -1, true},     {"exclusion holds", 1, -1, false},
               {"exclusion fails", 0, -1, true},    {"requirement holds", -1, 1, true},
               {"requirement fails", -1, 0, false}, {"both allow", 0, 1, true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Meshes(Value("hair", "long"), {"hairmesh", "sharedmesh"});
    Meshes(Value("shirt", "tee"), {"sharedmesh", "teemesh"});
    CTable* hair = m_pOptions->GetTable(ID("hair"), true);
    // With -1 the condition table is left out altogether, which is a different case from one that
    // is present and fails.
    if (c.noMeshesWhen >= 0) {
      Conditions(hair, kNoMeshesWhen, c.noMeshesWhen == 1);
    }
    if (c.meshesOnlyWhen >= 0) {
      Conditions(hair, kMeshesOnlyWhen, c.meshesOnlyWhen == 1);
    }
    gCreateMeshListFromBlueprint(m_pBlueprint);
    // If hair adds, its sharedmesh comes first and the shirt's copy is dropped, giving hairmesh,
    // sharedmesh, teemesh. If hair is ruled out, sharedmesh still arrives through the shirt.
    const std::vector<u32> expected = c.adds ? std::vector<u32>{ID("hairmesh"), ID("sharedmesh"), ID("teemesh")}
                                             : std::vector<u32>{ID("sharedmesh"), ID("teemesh")};
    EXPECT_EQ(MeshList(), expected);
  }
}

// Each source of swaps has its own texture names, so the expected list shows both which sources
// were used and their order.
TEST_F(CBlueprintListTest, SwapsComeFromHoldingVariantsThenTheValueThenHoldingConditionalSets) {
  CTable* shirt = Value("shirt", "tee");
  CTable* variants = shirt->AddTable(kVariants);
  CTable* held = variants->AddTableToTail();
  Conditions(held, kVariantConditions, true);
  Swap(held->AddTable(kSwaps), "variantsrc", "variantdest");
  CTable* failed = variants->AddTableToTail();
  Conditions(failed, kVariantConditions, false);
  // A variant whose condition fails must leave no trace, though it sits in the same array as one
  // that holds.
  Swap(failed->AddTable(kSwaps), "failsrc", "faildest");
  // The value's own swap is one record, not an array.
  CTable* own = shirt->AddTable(kSwaps);
  own->AddSysID(kSrc, ID("ownsrc"));
  own->AddSysID(kDest, ID("owndest"));
  CTable* sets = shirt->AddTable(kConditionalSwaps);
  CTable* set = sets->AddTableToTail();
  Conditions(set, kVariantConditions, true);
  CTable* setSwaps = set->AddTable(kSwaps);
  Swap(setSwaps, "setsrc1", "setdest1");
  Swap(setSwaps, "same", "same");
  Swap(setSwaps, "setsrc2", "setdest2");
  setSwaps->AddTableToTail()->AddString(kSrc, "stringsrc");
  // Index 3 is the record just added, after setsrc1, same and setsrc2. Its destination is a proper
  // SysID, so only the string source can be the reason it is skipped.
  setSwaps->GetTableByIndex(3, true)->AddSysID(kDest, ID("stringdest"));
  gCreateTextureSwapListFromBlueprint(m_pBlueprint);
  const std::vector<std::pair<u32, u32>> expected = {S("variantsrc", "variantdest"), S("ownsrc", "owndest"),
                                                     S("setsrc1", "setdest1"), S("setsrc2", "setdest2")};
  EXPECT_EQ(SwapList(), expected) << "a swap onto itself or from a string adds nothing";
  gCreateTextureSwapListFromBlueprint(m_pBlueprint);
  // Four swaps from the first call and the same four again make 8: unlike meshes, swaps are not
  // checked against what is already listed.
  EXPECT_EQ(SwapList().size(), 8u) << "each call adds to the list there";
}

TEST_F(CBlueprintListTest, ADisabledOptionSwapsByItsDefaultOrNotAtAllButStillGivesMeshes) {
  CTable* red = Value("colour", "red");
  Meshes(red, {"redmesh"});
  Swap(red->AddTable(kSwaps), "plain", "redtex");
  CTable* definition = m_pOptions->GetTable(ID("colour"), true);
  CTable* blue = definition->GetTable(kValues, true)->AddTable(ID("blue"));
  Swap(blue->AddTable(kSwaps), "plain", "bluetex");
  // Disables the whole option, though the blueprint still names red. Only the swaps are affected;
  // red's mesh is listed all the same.
  Conditions(definition, kEnableWhen, false);
  gCreateTextureSwapListFromBlueprint(m_pBlueprint);
  gCreateMeshListFromBlueprint(m_pBlueprint);
  EXPECT_TRUE(SwapList().empty()) << "disabled, without a default";
  EXPECT_EQ(MeshList(), std::vector<u32>{ID("redmesh")});
  // The disabled option now names blue as its default, so blue's swap is taken in place of red's.
  // The earlier call added nothing, so the list needs no clearing before this one.
  definition->AddSysID(kDefault, ID("blue"));
  gCreateTextureSwapListFromBlueprint(m_pBlueprint);
  EXPECT_EQ(SwapList(), (std::vector<std::pair<u32, u32>>{S("plain", "bluetex")})) << "the default's swaps";
}

TEST_F(CBlueprintListTest, NothingIsAddedWithoutABlueprintAndTheVoicePrefixFallsBackByGender) {
  Meshes(Value("hat", "cowboy"), {"brim"});
  gCreateMeshListFromBlueprint(nullptr);
  gCreateTextureSwapListFromBlueprint(nullptr);
  // A null swap array is accepted too and leaves the list as it was.
  gCreateTextureSwapListFromArray(Global()->GetTable(kBlueprintTextureSwapList, true), nullptr);
  EXPECT_TRUE(MeshList().empty());
  EXPECT_TRUE(SwapList().empty());
  CTable* voice = Value("Voice", "VP2");
  // The blueprint holds only the chosen voice's ID; the prefix text is stored with the value in
  // the options. Without the options table the choice cannot be turned into a prefix, and the
  // default is returned.
  voice->AddString(0x6C4E7971, "VP2");
  EXPECT_STREQ(gGetVoicePrefix(m_pOptions, m_pBlueprint), "VP2");
  EXPECT_STREQ(gGetVoicePrefix(nullptr, m_pBlueprint), "VM1");
  EXPECT_STREQ(gGetVoicePrefix(m_pOptions, nullptr), "VM1") << "a dealer without a blueprint";
  m_pBlueprint->Delete(ID("Voice"));
  EXPECT_STREQ(gGetVoicePrefix(m_pOptions, m_pBlueprint), "VM1") << "no voice chosen";
  // Gender matters only once no voice can be found: the default changes from VM1 to VF1.
  m_pBlueprint->AddSysID(ID("gender"), ID("female"));
  EXPECT_STREQ(gGetVoicePrefix(m_pOptions, m_pBlueprint), "VF1") << "a woman's default voice";
  EXPECT_STREQ(gGetVoicePrefix(nullptr, m_pBlueprint), "VF1");
  // The options still hold the VP2 value from above, so restoring the blueprint's entry is enough
  // to make the choice count again, ahead of the gender.
  m_pBlueprint->AddSysID(ID("Voice"), ID("VP2"));
  EXPECT_STREQ(gGetVoicePrefix(m_pOptions, m_pBlueprint), "VP2") << "a chosen voice comes first";
}

}  // namespace
