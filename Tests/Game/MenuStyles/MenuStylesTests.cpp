// The menu styles on a shell of their own: entries of blueprints and professionals by the
// gender filter, series and unlockable items, the child of an owned item, and the one- and
// two-column entries written into their templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Code/AI/UnlockableTypes.h"
#include "Game/Code/Unlockables.h"
#include "Script/ScriptFunctions.h"
#include "Shell/ShellTestDisc.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"

namespace {
// Calls the menu script functions by name on a live shell and inspects the objects they build
// under one holder window. The definitions in kData are loaded twice, into the global table as
// templates and lists and into the shell as the screen that owns the holder. A test fills a
// parameter table, calls a function, then reads the tags of the holder's children, or the template
// itself where the function writes into it. Entries stay under the holder until cleared, so a test
// that builds several lists has to clear between them.
u32 ID(const char* name) { return CStringToID(name); }

// Several items are there to be left out: Odd has a gender neither filter admits, Nameless has no
// BPName, Missing is not defined, S2 has no displayName, and SYSID_070561C2 is kept out although
// its blueprint BlueM is male.
const char* const kData =
    "Entry = { Type = CShObjWindow; MakeFuncParams = { }; Events = [ { HandlerParams = { }; } ]; };\n"
    "BlueM = { Gender = male; BPName = \"Blue\"; };\n"
    "RedF = { Gender = female; BPName = \"Red\"; };\n"
    "Odd = { Gender = other; BPName = \"Odd\"; };\n"
    "Nameless = { Gender = male; };\n"
    "Blueprints = [ BlueM, RedF, Odd, Nameless, Missing ];\n"
    "character_profiles = { ProA = { customize_blueprint = BlueM; displayName = \"Ann\"; };"
    "  ProB = { customize_blueprint = RedF; displayName = \"Bea\"; }; SYSID_070561C2 = { customize_blueprint = BlueM;"
    "  displayName = \"Excluded\"; }; };\n"
    "Pros = [ ProA, ProB, SYSID_070561C2 ];\n"
    "Series = { S1 = { displayName = \"First\"; }; S2 = { }; };\n"
    "Keyed = { A = 1; };\n"
    "OneColumn = [ { Type = CShObjWindow; }, { Type = CShObjWindow; Name = ColPro; },"
    "  { Type = CShObjWindow; Name = ColText; }, { Type = CShObjWindow; Name = ColShadow; } ];\n"
    "TwoColumn = [ { Type = CShObjWindow; Size = <1, 20, 3>; Children = [ { Type = CShObjWindow; } ]; },"
    "  { Type = CShObjWindow; }, { Type = CShObjWindow; }, { Type = CShObjWindow; }, { Type = CShObjWindow; },"
    "  { Type = CShObjWindow; }, { Type = CShObjWindow; } ];\n"
    "ScreenLayout = { Type = CShObjScreen; Name = StylesRoot; Children = [ { Type = CShObjWindow; Name = Holder; } ]; };\n";

// An entry as "id:text".
std::string Tag(u32 id, const char* text) { return std::to_string(id) + ":" + text; }

class CMenuStylesTest : public CShellTest {
 protected:
  void SetUp() override {
    CShellTest::SetUp();
    // The threadsafe style runs the death test's statement in a freshly started copy of the test
    // program instead of directly after a fork, so set-up runs again there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    StartShell();
    // The script functions outlive a single test, so they are instantiated by the first one alone.
    if (CScriptFunctions::g_pScriptFunctions == nullptr) {
      CScriptFunctions::Instantiate();
    }
    WriteDisc("Shell/Styles.vqs", kData);
    CTableTextLoader loader;
    // Puts the templates and lists where the script functions look them up by name; loading the
    // screen below creates the Holder object.
    ASSERT_TRUE(loader.LoadFromFile("Shell/Styles.vqs", *CTable::s_pGlobalTable, false));
    ASSERT_TRUE(CShManager::Get()->LoadScreenDefinition(CShManager::Get()->m_pRootOfShell, "Shell/Styles.vqs"));
    m_pHolder = CShManager::GetShObject(ID("Holder"), false);
    ASSERT_NE(m_pHolder, nullptr);
  }
  void TearDown() override {
    // Runs after every test, including those that never started the manager and the one that has
    // already shut it down, and comes before the shell is taken down.
    CUnlockablesManager::Get().Shutdown();
    CShellTest::TearDown();
  }

  int Call(const char* function, CTable& params) {
    // The holder is passed as the calling object, which is why built entries turn up as its
    // children.
    return CScriptFunctions::g_pScriptFunctions->CallFunction(ID(function), m_pHolder, &params, false, false);
  }
  static void Genders(bool male, bool female) {
    // Both keys are deleted first, so a second call in the same test replaces the filter values
    // instead of adding to them.
    for (u32 key : {0xD05D6B27u, 0xC1C9E723u}) {
      CTable::s_pGlobalTable->Delete(key);
    }
    CTable::s_pGlobalTable->AddBoolean(0xD05D6B27, male);
    CTable::s_pGlobalTable->AddBoolean(0xC1C9E723, female);
  }
  // Each built entry's tag under key (a SysID) and its "MakeFuncParams" text.
  std::vector<std::string> Entries(u32 key) const {
    std::vector<std::string> entries;
    // Children are read by index until a null one ends the loop, so the result keeps the order in
    // which the entries were built.
    for (int i = 0; CShObject* entry = m_pHolder->GetChildByIndex(i); ++i) {
      const CTable* make = entry->m_cTags.GetTable(ID("MakeFuncParams"), false);
      // An entry without parameters or text is still listed, with a question mark as its text, so
      // it shows up as a mismatch instead of vanishing.
      const char* text = make != nullptr ? make->GetString(ID("ItemString"), false) : nullptr;
      entries.push_back(Tag(entry->m_cTags.GetSysID(key, false), text != nullptr ? text : "?"));
    }
    return entries;
  }
  void ClearEntries() {
    if (m_pHolder->GetChildObject() != nullptr) {
      // Only the first child is handed over, and the tests count on its siblings going with it:
      // with both genders admitted, two blueprint entries would otherwise head the list of
      // professionals.
      CShManager::Get()->DeleteObjectTree(m_pHolder->GetChildObject());
    }
  }
  static void Params(CTable& params, const char* templateName, const char* list) {
    params.AddSysID(ID("template"), ID(templateName));
    // The column templates are filled from single values, so their tests pass null here and the
    // key stays absent.
    if (list != nullptr) {
      params.AddSysID(ID("list"), ID(list));
    }
  }

  CShObject* m_pHolder = nullptr;
};

TEST_F(CMenuStylesTest, BlueprintAndProMenusListTheAdmittedGendersOnly) {
  const struct {
    bool male, female;
    std::vector<std::string> blueprints, pros;
  } cases[] = {{false, false, {}, {}},
               {true, false, {Tag(ID("BlueM"), "Blue")}, {Tag(ID("BlueM"), "Ann")}},
               {true, true, {Tag(ID("BlueM"), "Blue"), Tag(ID("RedF"), "Red")},
                {Tag(ID("BlueM"), "Ann"), Tag(ID("RedF"), "Bea")}}};
  for (const auto& c : cases) {
    Genders(c.male, c.female);
    CTable blueprints;
  Params(blueprints, "Entry", "Blueprints");
    // The result is 1 even when the filter admits nobody and no entry is built; 0 is kept for a
    // list or template that cannot be used.
    EXPECT_EQ(Call("BuildMenuEntriesFromList", blueprints), 1);
    EXPECT_EQ(Entries(ID("ProBlueprint")), c.blueprints) << c.male << c.female;
    ClearEntries();
    CTable pros;
  Params(pros, "Entry", "Pros");
    EXPECT_EQ(Call("BuildProPlayerMenu", pros), 1);
    // A professional's entry carries the blueprint's ID but the profile's own name: ProA gives
    // BlueM with Ann, where the blueprint menu gives BlueM with Blue.
    EXPECT_EQ(Entries(ID("ProBlueprint")), c.pros) << c.male << c.female;
    ClearEntries();
  }
  CTable keyed;
  Params(keyed, "Entry", "Keyed");
  EXPECT_EQ(Call("BuildMenuEntriesFromList", keyed), 0) << "a list that is not an array";
  CTable noTemplate;
  Params(noTemplate, "Nothing", "Blueprints");
  EXPECT_EQ(Call("BuildProPlayerMenu", noTemplate), 0);
  // Covers both refused calls: neither may leave a partly built entry behind.
  EXPECT_EQ(m_pHolder->GetChildObject(), nullptr);
}

TEST_F(CMenuStylesTest, SeriesEntriesCarryTheirNameIntoTheirFirstEvent) {
  CTable params;
  Params(params, "Entry", "Series");
  EXPECT_EQ(Call("BuildSeriesMenuEntriesFromList", params), 1);
  EXPECT_EQ(Entries(ID("Series")), std::vector<std::string>{Tag(ID("S1"), "First")}) << "a series without a name is skipped";
  // The series ID must also reach HandlerParams of the first event, so that choosing the entry can
  // pass it on.
  const CTable* events = m_pHolder->GetChildByIndex(0)->m_cTags.GetTable(ID("Events"), true);
  EXPECT_EQ(events->GetTableByIndex(0, true)->GetTable(ID("HandlerParams"), true)->GetSysID(ID("Series"), true),
            ID("S1"));
}

TEST_F(CMenuStylesTest, ItemEntriesListEveryKnownItemAndAChildNeedsAnOwnedOne) {
  CTable* info = CTable::s_pGlobalTable->AddTable(ID("UnlockableInfo"));
  // Rows are found by their type's number, so one is added for each type before the chip row is
  // filled.
  for (int type = 0; type < MAX_UNLOCKABLE_TYPES; ++type) {
    info->AddTableToTail();
  }
  CTable* row = info->GetTableByIndex(eUNLOCKABLE_COLLECTOR_CHIPS, true);
  row->AddSysIDToTail(ID("UChips"));
  row->AddSysIDToTail(0);
  row->AddSysIDToTail(ID("UChipsOwned"));
  CTable* chips = CTable::s_pGlobalTable->AddTable(ID("UChips"));
  for (const char* chip : {"ChipA", "ChipB"}) {
    CTable* item = chips->AddTable(ID(chip));
    item->AddSysID(ID("TypeName"), ID("UChips"));
    item->AddString(ID("displayName"), chip);
  }
  // Comes after the item tables have been added, since the manager can only know items that are
  // already there.
  CUnlockablesManager::Get().Init(true);
  CTable* items = CTable::s_pGlobalTable->AddTable(ID("ChipList"));
  for (const char* chip : {"ChipA", "Unknown", "ChipB"}) {
    items->AddSysIDToTail(ID(chip));
  }
  CTable list;
  Params(list, "Entry", "ChipList");
  EXPECT_EQ(Call("BuildItemMenuEntriesFromList", list), 1);
  // The key 0 is no real tag; the entries are merely counted here. Unknown drops out of the three
  // names, which puts ChipB at index 1.
  ASSERT_EQ(Entries(0).size(), 2u) << "unowned items are listed, unknown ones not";
  EXPECT_EQ(m_pHolder->GetChildByIndex(1)->m_cTags.GetTable(ID("FocusFuncParams"), true)->GetSysID(ID("ItemID"), true),
            ID("ChipB"));
  ClearEntries();

  CTable child;
  child.AddSysID(ID("ChildTemplate"), ID("Entry"));
  child.AddSysID(ID("Unlockable"), ID("ChipA"));
  EXPECT_EQ(Call("AddChildrenBasedOnCondition", child), 0) << "not owned";
  // Given twice on purpose: ownership decides whether the child is added, not the number owned.
  CUnlockablesManager::Get().GiveUnlockableToUser(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS);
  CUnlockablesManager::Get().GiveUnlockableToUser(ID("ChipA"), eUNLOCKABLE_COLLECTOR_CHIPS);
  EXPECT_EQ(Call("AddChildrenBasedOnCondition", child), 1);
  EXPECT_EQ(Entries(0).size(), 1u) << "owned twice, one child";
  CUnlockablesManager::Get().Shutdown();  // takes the items' table out
  // SavedUnlockables goes too, although the test did not add it itself, so that no ownership
  // carries over.
  for (const char* name : {"UnlockableInfo", "ChipList", "SavedUnlockables"}) {
    CTable::s_pGlobalTable->Delete(ID(name));
  }
}

TEST_F(CMenuStylesTest, AOneColumnEntryTakesItsTextAndProIndex) {
  CTable params;
  Params(params, "OneColumn", nullptr);
  params.AddSysID(ID("ItemString"), ID("Hello"));
  params.AddTable(ID("ItemStringParams"))->AddIntegerToTail(7);
  params.AddInteger(ID("ProIndex"), 4);
  EXPECT_EQ(Call("AddBillboardMenuItem", params), 1);
  // The text and its shadow are separate columns and must get the same string and parameters, or
  // the shadow would show something else.
  for (const char* name : {"ColText", "ColShadow"}) {
    const CShObject* column = CShManager::GetShObject(ID(name), false);
    ASSERT_NE(column, nullptr) << name;
    EXPECT_EQ(column->m_cTags.GetSysID(ID("ShowString"), false), ID("Hello")) << name;
    EXPECT_EQ(column->m_cTags.GetTable(ID("ShowStringParams"), true)->GetIntegerByIndex(0, true), 7) << name;
  }
  EXPECT_EQ(CShManager::GetShObject(ID("ColPro"), false)->m_cTags.GetInteger(ID("ProIndex"), false), 4);
  // Element 2 is ColText in the template. The values must go into the built objects alone, or the
  // next entry would inherit them.
  EXPECT_EQ(CTable::s_pGlobalTable->GetTable(ID("OneColumn"), true)->GetTableByIndex(2, true)->ContainsSysID(ID("ShowString")),
            false)
      << "the template is left as it was";
  CTable keyed;
  Params(keyed, "Keyed", nullptr);
  EXPECT_EQ(Call("AddBillboardMenuItem", keyed), 0);
}

TEST_F(CMenuStylesTest, ATwoColumnEntrySizesItsBackgroundAndScalesTheHighlightInItsTemplate) {
  const CTable* layout = CTable::s_pGlobalTable->GetTable(ID("TwoColumn"), true);
  // This function writes into the template itself, so a second call must replace what the first
  // one left: the texts end as Second, not First.
  for (const char* text : {"First", "Second"}) {
    CTable params;
  Params(params, "TwoColumn", nullptr);
    params.AddString(ID("ItemString"), text);
    params.AddFloat(ID("Width"), 120.0f);
    params.AddFloat(ID("OptionWidth"), 64.0f);
    params.AddInteger(0xAD060692, 0);
    params.AddSysID(ID("ShowOption"), ID("OptionText"));
    EXPECT_EQ(Call("Add2ColumnMenuItem", params), 1);
  }
  EXPECT_STREQ(layout->GetTableByIndex(3, true)->GetString(ID("ShowString"), true), "Second");
  EXPECT_STREQ(layout->GetTableByIndex(4, true)->GetString(ID("ShowString"), true), "Second");
  EXPECT_FLOAT_EQ(layout->GetTableByIndex(3, true)->GetFloat(ID("MaxWidth"), true), 120.0f);
  // Element 3 takes Width, 120, and element 6 takes OptionWidth, 64.
  EXPECT_FLOAT_EQ(layout->GetTableByIndex(6, true)->GetFloat(ID("MaxWidth"), true), 64.0f);
  EXPECT_EQ(layout->GetTableByIndex(6, true)->GetSysID(ID("ShowString"), true), ID("OptionText"));
  const CTable* background = layout->GetTableByIndex(0, true);
  const CVec3f& size = background->GetVec3f(ID("Size"), true);
  // Only the first component changes, from 1 to the option width of 64; 20 and 3 come from the
  // template. As the value is set and not added, two calls still give 64.
  EXPECT_FLOAT_EQ(size.mAxis[0], 64.0f);
  EXPECT_FLOAT_EQ(size.mAxis[1], 20.0f);
  EXPECT_FLOAT_EQ(size.mAxis[2], 3.0f);
  // The child window has no Scale in kData, so the whole vector was put there by the call.
  const CVec3f& scale = background->GetTable(ID("Children"), true)->GetTableByIndex(0, true)->GetVec3f(ID("Scale"), true);
  EXPECT_FLOAT_EQ(scale.mAxis[0], 2.0f);
  EXPECT_FLOAT_EQ(scale.mAxis[1], 1.0f);
  EXPECT_FLOAT_EQ(scale.mAxis[2], 0.0f);
  EXPECT_NE(m_pHolder->GetChildObject(), nullptr);

  CTable params;
  Params(params, "TwoColumn", nullptr);
  // TwoColumn has seven elements, 0 to 6, so index 9 finds none and the call returns 0.
  params.AddInteger(ID("OptionTextIndex"), 9);
  EXPECT_EQ(Call("Add2ColumnMenuItem", params), 0) << "no such element";
  // A bad index is refused with a result, but null parameters end the program with this message.
  EXPECT_DEATH(CScriptFunctions::g_pScriptFunctions->CallFunction(ID("Add2ColumnMenuItem"), m_pHolder, nullptr, false,
                                                                  false),
               "No params!");
}
}  // namespace
