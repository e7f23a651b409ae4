// The customisation manager over small option definitions: typed option access, the
// condition language, validation, option modifiers, randomising and the menu stack.
#include <gtest/gtest.h>

#include <cstdio>

#include "Game/Code/CustomizeManager.h"
#include "Math/Random.h"
#include "Script/ScriptFunctions.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

// Exercises the customisation manager on small option definitions built by hand for each test. The
// fixture keeps the definitions and the blueprint in the global table; a test fills them, calls
// Bind to hand them to the shared manager, and then checks what the manager returns and what it
// wrote into the blueprint. Hooks are named by id in the tables and lead to the small functions
// below, whose counters show how often they ran. A second fixture adds menu trees for the tests of
// the menu stack and of the entries a menu lists.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {
u32 ID(const char* name) { return TableTestID(name); }

// The counters are shared by all tests of this file and start from 0 in SetUp, so a test can
// expect exact numbers.
int s_iSelected = 0;
int s_iHideAsked = 0;
int s_iEntered = 0;
// The count returned is never 0, so the hook also reports success while it counts.
int TestCountSelect(CNamedClass*, CTable*) { return ++s_iSelected; }
// Returning 0 keeps the option visible, so the hook can count how often it is asked without
// changing the outcome.
int TestCountHide(CNamedClass*, CTable*) {
  ++s_iHideAsked;
  return 0;
}
int TestRefuse(CNamedClass*, CTable*) { return 0; }
int TestAccept(CNamedClass*, CTable*) { return 1; }
int TestCountEnter(CNamedClass*, CTable*) { return ++s_iEntered; }
// Writes a count of 5 but reports that it did not answer.
int TestFiveUnanswered(CNamedClass*, CTable* params) {
  params->AddInteger(CStringToID("value"), 5);
  return 0;
}
// The pair of null pointers marks the end of the list.
CScriptFuncEntry s_aFuncs[] = {{"TestCountSelect", TestCountSelect}, {"TestCountHide", TestCountHide},
                               {"TestRefuse", TestRefuse},           {"TestAccept", TestAccept},
                               {"TestCountEnter", TestCountEnter},   {"TestFiveUnanswered", TestFiveUnanswered},
                               {nullptr, nullptr}};
// No test refers to this object; the tables reach its functions through ids such as
// ID("TestAccept").
CScriptFuncTable s_cFuncs(s_aFuncs);

class CCustomizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // In this style a death test starts the test program afresh and runs the test up to the fatal
    // statement, so SetUp runs in the child process too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    m_pDefs = Global()->AddTable(ID("TestOptions"));
    m_pBlueprint = Global()->AddTable(ID("TestBlueprint"));
    s_iSelected = s_iHideAsked = s_iEntered = 0;
  }
  void TearDown() override {
    // The manager was handed both tables below, so it has to let go of them before they are
    // deleted.
    if (Manager()->IsInitialized()) {
      Manager()->Exit();
    }
    Global()->Delete(ID("TestOptions"));
    Global()->Delete(ID("TestBlueprint"));
    // Only some tests add the flag and the grey; both names are cleared after every test so that
    // nothing leaks into the next one.
    Global()->Delete(ID("TestFlag"));
    Global()->Delete(ID("TestGrey"));
  }
  static CTable* Global() { return CTable::s_pGlobalTable; }
  static CCustomizeManager* Manager() { return CCustomizeManager::Get(); }

  // Builds an option chosen from a list, with one empty table per value. The order of the values
  // matters: the first is what the manager stores when the blueprint has none.
  CTable* ValueOption(const char* name, std::initializer_list<const char*> values) {
    CTable* definition = m_pDefs->AddTable(ID(name));
    definition->AddSysID(ID("OptionType"), OPTION_VALUE);
    CTable* list = definition->AddTable(ID("Values"));
    for (const char* value : values) {
      list->AddTable(ID(value));
    }
    return definition;
  }
  // Gives the table of one value so that a test can hang conditions, hooks or weights on it. The
  // option must have been built by ValueOption with that value.
  CTable* Entry(const char* option, const char* value) {
    return m_pDefs->GetTable(ID(option), true)->GetTable(ID("Values"), true)->GetTable(ID(value), true);
  }
  CTable* ColorOption(const char* name) {
    CTable* definition = m_pDefs->AddTable(ID(name));
    definition->AddSysID(ID("OptionType"), OPTION_COLOR);
    return definition;
  }
  CTable* NumericOption(const char* name, float minimum, float maximum, float step) {
    CTable* definition = m_pDefs->AddTable(ID(name));
    definition->AddSysID(ID("OptionType"), OPTION_NUMERIC);
    // The range is a list read by position, so the minimum has to be added before the maximum.
    CTable* range = definition->AddTable(ID("range"));
    range->AddFloatToTail(minimum);
    range->AddFloatToTail(maximum);
    definition->AddFloat(ID("Step"), step);
    return definition;
  }
  // {Option = option; value = value;}
  static void OptionTest(CTable* condition, const char* option, const char* value) {
    condition->AddSysID(ID("Option"), ID(option));
    condition->AddSysID(ID("value"), ID(value));
  }
  // Fetches a new handle on each call and fails the test when the manager does not know the
  // option.
  CCustomizeOption Option(const char* name) {
    CCustomizeOption option;
    EXPECT_EQ(Manager()->GetOption(ID(name), option), 1) << name;
    return option;
  }
  // Binding validates at once and may already change the blueprint, so values and conditions that
  // validation should see are put in the tables before this call.
  void Bind(CTable* menu = nullptr) { Manager()->Init(m_pBlueprint, m_pDefs, menu); }

  CTable* m_pDefs = nullptr;
  CTable* m_pBlueprint = nullptr;
};

TEST_F(CCustomizeTest, ReadingAnOptionTheBlueprintLacksStoresItsFirstValueWhiteOrMinimum) {
  ValueOption("hat", {"cap", "fedora"});
  ColorOption("shirt");
  NumericOption("skin", 10.0f, 20.0f, 2.5f);
  Bind();
  unsigned long hat = 0;
  Color4 shirt;
  float skin = 0.0f;
  // The blueprint is empty here; the read both returns the first value of the list and writes it
  // to the blueprint, as the next checks show.
  EXPECT_EQ(Option("hat").GetBlueprintValue(hat), 1);
  EXPECT_EQ(hat, ID("cap"));
  EXPECT_EQ(m_pBlueprint->GetSysID(ID("hat"), false), ID("cap"));
  EXPECT_EQ(Option("shirt").GetBlueprintValue(shirt), 1);
  EXPECT_EQ(shirt.m_uRGBA, gColor4(255, 255, 255, 255).m_uRGBA);
  EXPECT_EQ(m_pBlueprint->GetVec4f(ID("shirt"), false).mAxis[3], 255.0f) << "white is stored";
  EXPECT_EQ(Option("skin").GetBlueprintValue(skin), 1);
  EXPECT_EQ(skin, 10.0f);
  EXPECT_EQ(m_pBlueprint->GetFloat(ID("skin"), false), 10.0f);
  // The argument's type selects the kind of read, so asking a numeric option for a colour answers
  // 0.
  EXPECT_EQ(Option("skin").GetBlueprintValue(shirt), 0) << "wrong type";
  EXPECT_EQ(Option("hat").GetRangeMaximum(), 0.0f);

  CCustomizeOption numeric = Option("skin");
  // From 10 in steps of 2.5 the value goes 12.5, 15, 17.5 and 20; the fifth step would pass the
  // maximum and stays at 20.
  for (int step = 0; step < 5; ++step) {
    numeric.IncBlueprintValue();
  }
  numeric.GetBlueprintValue(skin);
  EXPECT_EQ(skin, 20.0f) << "stepping stops at the maximum";
  // A value set from outside is held to the range as well: -3 lies below the minimum and becomes
  // 10.
  numeric.SetBlueprintValue(-3.0f);
  numeric.GetBlueprintValue(skin);
  EXPECT_EQ(skin, 10.0f);
}

TEST_F(CCustomizeTest, AColourIsClampedAndTruncatedPerComponent) {
  ColorOption("shirt");
  Global()->AddVec4f(ID("TestGrey"), 12.9f, 12.9f, 12.9f, 255.0f);
  // The table stores red, green, blue, alpha, while gColor4 takes alpha first. In the first case
  // 300 is cut to 255 and -5 to 0, giving gColor4(255, 255, 0, 128); in the second 254.99 becomes
  // 254, because fractions are dropped and not rounded.
  const struct {
    bool named;
    CVec4f stored;
    Color4 expected;
  } cases[] = {{false, CVec4f(300.0f, -5.0f, 128.0f, 255.0f), gColor4(255, 255, 0, 128)},
               {false, CVec4f(0.5f, 254.99f, 1.0f, 0.0f), gColor4(0, 0, 254, 1)},
               {true, CVec4f(), gColor4(255, 12, 12, 12)}};
  for (const auto& c : cases) {
    if (c.named) {
      // The blueprint may hold a colour's name in place of its components. It is looked up in the
      // global table, where 12.9 gives 12 in each of the three channels.
      m_pBlueprint->AddSysID(ID("shirt"), ID("TestGrey"));
    } else {
      m_pBlueprint->AddVec4f(ID("shirt"), c.stored);
    }
    Bind();
    Color4 color;
    Option("shirt").GetBlueprintValue(color);
    EXPECT_EQ(color.m_uRGBA, c.expected.m_uRGBA) << c.stored.mAxis[0];
    Manager()->Exit();
  }
}

TEST_F(CCustomizeTest, ChoosingAValueRunsItsSelectFunctionAndModifiersOnlyWhenItChanges) {
  ValueOption("hat", {"cap", "fedora"});
  NumericOption("brim", 0.0f, 10.0f, 1.0f);
  CTable* fedora = Entry("hat", "fedora");
  fedora->AddSysID(ID("OnSelect"), ID("TestCountSelect"));
  // Each modifier writes one value to another option when fedora is chosen. The three carry a
  // float, an id and an integer, and only brim has a definition, so band and feathers show that
  // the item is written without one.
  CTable* mods = fedora->AddTable(ID("OptionMods"));
  CTable* mod = mods->AddTableToTail();
  mod->AddSysID(ID("Option"), ID("brim"));
  mod->AddFloat(ID("value"), 4.5f);
  mod = mods->AddTableToTail();
  mod->AddSysID(ID("Option"), ID("band"));
  mod->AddSysID(ID("value"), ID("red"));
  mod = mods->AddTableToTail();
  mod->AddSysID(ID("Option"), ID("feathers"));
  mod->AddInteger(ID("value"), 3);
  m_pBlueprint->AddSysID(ID("hat"), ID("fedora"));
  Bind();
  CCustomizeOption hat = Option("hat");
  // The cast picks the overload for ids among those for numbers and colours. Choosing the value
  // already held answers 1 but runs neither the hook nor the modifiers.
  EXPECT_EQ(hat.SetBlueprintValue(static_cast<unsigned long>(ID("fedora"))), 1);
  EXPECT_EQ(s_iSelected, 0) << "the same id runs nothing";
  EXPECT_FALSE(m_pBlueprint->ContainsFloat(ID("brim")));
  // Cap comes in between so that the return to fedora is a real change; it has no hook, which
  // leaves the count at 1 afterwards.
  EXPECT_EQ(hat.SetBlueprintValue(static_cast<unsigned long>(ID("cap"))), 1);
  EXPECT_EQ(hat.SetBlueprintValue(static_cast<unsigned long>(ID("fedora"))), 1);
  EXPECT_EQ(s_iSelected, 1);
  // The type is checked besides the value, because the item written takes its type from the
  // modifier's value.
  EXPECT_EQ(m_pBlueprint->GetItemByName(ID("brim"))->GetType(), CTableFloat::ms_iTypeID);
  EXPECT_EQ(m_pBlueprint->GetFloat(ID("brim"), false), 4.5f);
  EXPECT_EQ(m_pBlueprint->GetItemByName(ID("band"))->GetType(), CTableSysID::ms_iTypeID);
  EXPECT_EQ(m_pBlueprint->GetItemByName(ID("feathers"))->GetType(), CTableInteger::ms_iTypeID);
  EXPECT_EQ(m_pBlueprint->GetInteger(ID("feathers"), false), 3);
}

TEST_F(CCustomizeTest, ADisabledOptionKeepsItsValueOrTakesItsDisabledValue) {
  CTable* hat = ValueOption("hat", {"cap", "fedora"});
  hat->AddSysID(ID("DisableWhen"), ID("TestAccept"));
  // Validation puts this value into the blueprint during Bind, although cap stands first in the
  // list.
  hat->AddSysID(ID("DisabledValue"), ID("fedora"));
  ColorOption("shirt")->AddSysID(ID("DisableWhen"), ID("TestAccept"));
  NumericOption("skin", 0.0f, 1.0f, 0.1f)->AddSysID(ID("DisableWhen"), ID("TestAccept"));
  // A hook naming no function leaves the option enabled.
  ValueOption("glasses", {"none", "round"})->AddSysID(ID("DisableWhen"), ID("NoSuchFunction"));
  Bind();
  EXPECT_EQ(m_pBlueprint->GetSysID(ID("hat"), false), ID("fedora")) << "forced while disabled";
  EXPECT_FALSE(Option("hat").IsEnabled());
  // Ids and colours are refused with 0 while the option is disabled.
  EXPECT_EQ(Option("hat").SetBlueprintValue(static_cast<unsigned long>(ID("cap"))), 0);
  EXPECT_EQ(Option("shirt").SetBlueprintValue(gColor4(255, 1, 2, 3)), 0);
  EXPECT_EQ(Option("skin").SetBlueprintValue(0.5f), 1) << "a number is taken even while disabled";
  EXPECT_TRUE(Option("glasses").IsEnabled());
  EXPECT_EQ(Option("glasses").SetBlueprintValue(static_cast<unsigned long>(ID("round"))), 1);
}

TEST_F(CCustomizeTest, RestoringADefaultTakesTheLastConditionalDefaultThatHolds) {
  CTable* hat = ValueOption("hat", {"cap", "fedora", "beret"});
  hat->AddSysID(ID("Default"), ID("cap"));
  CTable* conditional = hat->AddTable(ID("DefaultConditions"));
  // Both conditions hold, so fedora is found first and beret then takes its place; the plain
  // default cap is used for neither.
  for (const char* value : {"fedora", "beret"}) {
    CTable* entry = conditional->AddTableToTail();
    entry->AddTable(ID("Condition"))->AddSysID(ID("Operation"), ID("true"));
    entry->AddSysID(ID("Default"), ID(value));
  }
  conditional->AddTableToTail()->AddSysID(ID("Default"), ID("cap"));  // no condition: skipped
  CTable* shirt = ColorOption("shirt");
  // A colour default is a name looked up in the global table. While the name is unknown the
  // restore answers 0 and leaves the stored colour alone.
  shirt->AddSysID(ID("Default"), ID("NoSuchColour"));
  m_pBlueprint->AddVec4f(ID("shirt"), 10.0f, 20.0f, 30.0f, 255.0f);
  Bind();
  EXPECT_EQ(Option("hat").RestoreDefaultValue(), 1);
  EXPECT_EQ(m_pBlueprint->GetSysID(ID("hat"), false), ID("beret"));
  EXPECT_EQ(Option("shirt").RestoreDefaultValue(), 0) << "an unknown colour name";
  EXPECT_EQ(m_pBlueprint->GetVec4f(ID("shirt"), false).mAxis[1], 20.0f);
  Global()->AddVec4f(ID("TestGrey"), 300.0f, 128.0f, 128.0f, 255.0f);
  // Adding the id under the same name replaces the unknown default, and the restore now finds a
  // colour whose red of 300 reads as 255.
  shirt->AddSysID(ID("Default"), ID("TestGrey"));
  EXPECT_EQ(Option("shirt").RestoreDefaultValue(), 1);
  Color4 color;
  Option("shirt").GetBlueprintValue(color);
  EXPECT_EQ(color.m_uRGBA, gColor4(255, 255, 128, 128).m_uRGBA);
}

TEST_F(CCustomizeTest, ConditionsOfEveryForm) {
  ValueOption("hat", {"cap", "fedora"});
  ColorOption("shirt");
  NumericOption("skin", 0.0f, 100.0f, 1.0f);
  m_pBlueprint->AddSysID(ID("hat"), ID("fedora"));
  m_pBlueprint->AddVec4f(ID("shirt"), 10.0f, 20.0f, 30.0f, 255.0f);
  m_pBlueprint->AddFloat(ID("skin"), 40.0f);
  // The Boolean form looks its flag up in the global table and not in the blueprint.
  Global()->AddBoolean(ID("TestFlag"), true);
  Bind();
  using Build = void (*)(CTable*);
  // Each case fills an empty condition table and names the result expected against fedora, the
  // colour 10, 20, 30 and the number 40. Colours are compared after truncation, so 10.9 equals 10;
  // without a value the colour is compared with white. 40 is greater than 39.5, so Greater_Than
  // holds and Less_Than does not. A table with none of the forms is false, and Not turns that into
  // true. An id value of 0 fails even with Not_Equal.
  const struct {
    const char* what;
    Build build;
    bool expected;
  } cases[] = {
      {"AND over an empty list", [](CTable* c) { c->AddSysID(ID("Operation"), ID("AND")), c->AddTable(ID("Conditions")); },
       true},
      {"OR over an empty list", [](CTable* c) { c->AddSysID(ID("Operation"), ID("OR")), c->AddTable(ID("Conditions")); },
       false},
      {"AND without a list", [](CTable* c) { c->AddSysID(ID("Operation"), ID("AND")); }, true},
      {"true", [](CTable* c) { c->AddSysID(ID("Operation"), ID("true")); }, true},
      {"true with Not", [](CTable* c) { c->AddSysID(ID("Operation"), ID("true")), c->AddBoolean(ID("Not"), true); },
       false},
      {"another operation", [](CTable* c) { c->AddSysID(ID("Operation"), ID("XOR")); }, false},
      {"OR stops at a true one",
       [](CTable* c) {
         c->AddSysID(ID("Operation"), ID("OR"));
         CTable* list = c->AddTable(ID("Conditions"));
         // The unknown operation is false, so OR has to go on to the second entry, where the hat
         // is fedora and the result becomes true.
         list->AddTableToTail()->AddSysID(ID("Operation"), ID("XOR"));
         OptionTest(list->AddTableToTail(), "hat", "fedora");
       },
       true},
      {"AND stops at a false one",
       [](CTable* c) {
         c->AddSysID(ID("Operation"), ID("AND"));
         CTable* list = c->AddTable(ID("Conditions"));
         list->AddTableToTail()->AddSysID(ID("Operation"), ID("true"));
         // The first entry is true and the blueprint's hat is fedora, not cap, so this second
         // entry alone makes the AND false.
         OptionTest(list->AddTableToTail(), "hat", "cap");
       },
       false},
      {"Func decides before Option", [](CTable* c) { c->AddSysID(ID("Func"), ID("TestRefuse")), OptionTest(c, "hat", "fedora"); },
       false},
      {"an unknown Func", [](CTable* c) { c->AddSysID(ID("Func"), ID("NoSuchFunction")); }, false},
      {"a global flag", [](CTable* c) { c->AddSysID(ID("Boolean"), ID("TestFlag")); }, true},
      {"a missing global flag", [](CTable* c) { c->AddSysID(ID("Boolean"), ID("TestMissingFlag")); }, false},
      {"value equal", [](CTable* c) { OptionTest(c, "hat", "fedora"); }, true},
      {"value not equal", [](CTable* c) { OptionTest(c, "hat", "fedora"), c->AddSysID(ID("Eval"), ID("Not_Equal")); },
       false},
      {"value 0 with Not_Equal",
       [](CTable* c) { c->AddSysID(ID("Option"), ID("hat")), c->AddSysID(ID("value"), 0), c->AddSysID(ID("Eval"), ID("Not_Equal")); },
       false},
      {"colour equal", [](CTable* c) { c->AddSysID(ID("Option"), ID("shirt")), c->AddVec4f(ID("value"), 10.9f, 20, 30, 255); },
       true},
      {"colour against white", [](CTable* c) { c->AddSysID(ID("Option"), ID("shirt")); }, false},
      {"number greater",
       [](CTable* c) { c->AddSysID(ID("Option"), ID("skin")), c->AddFloat(ID("value"), 39.5f), c->AddSysID(ID("Eval"), ID("Greater_Than")); },
       true},
      {"number less",
       [](CTable* c) { c->AddSysID(ID("Option"), ID("skin")), c->AddFloat(ID("value"), 39.5f), c->AddSysID(ID("Eval"), ID("Less_Than")); },
       false},
      {"none of the forms", [](CTable* c) { c->AddSysID(ID("hat"), ID("fedora")); }, false},
      {"none of the forms with Not", [](CTable* c) { c->AddBoolean(ID("Not"), true); }, true},
  };
  for (const auto& c : cases) {
    // A new table for each case keeps the fields of one condition out of the next.
    CTable condition;
    c.build(&condition);
    EXPECT_EQ(Manager()->EvaluateOptionConditions(&condition), c.expected) << c.what;
  }
}

TEST_F(CCustomizeTest, ABadConditionStopsTheProgramByName) {
  ValueOption("hat", {"cap"});
  NumericOption("skin", 0.0f, 1.0f, 0.1f);
  Bind();
  CTable unknown;
  // No option called wig is defined, and the message has to give the name back as text. The
  // brackets are escaped because the expected message is a regular expression.
  OptionTest(&unknown, "wig", "long");
  // The fatal call runs in a child process, so the checks after it still run here.
  EXPECT_DEATH(Manager()->EvaluateOptionConditions(&unknown), "optionID\\(wig\\) is not a valid option");
  CTable notAnId;
  notAnId.AddSysID(ID("Option"), ID("hat"));
  // The hat is chosen by id, so a number as the value to compare is a mistake in the data and
  // stops the program.
  notAnId.AddFloat(ID("value"), 1.0f);
  EXPECT_DEATH(Manager()->EvaluateOptionConditions(&notAnId), "'Value' must be an ID");
  CTable badEval;
  badEval.AddSysID(ID("Option"), ID("skin"));
  badEval.AddFloat(ID("value"), 1.0f);
  // A numeric option accepts only known comparisons; any other word is fatal and is not taken as
  // false.
  badEval.AddSysID(ID("Eval"), ID("Roughly"));
  EXPECT_DEATH(Manager()->EvaluateOptionConditions(&badEval), "'Greater_Than', or 'Less_Than'");
}

TEST_F(CCustomizeTest, ValidationRepairsAValueInOnePassAndFindsNothingInTheNext) {
  ValueOption("gender", {"male", "female"});
  ValueOption("hat", {"cap", "bonnet"});
  // With the gender female, cap is not available and bonnet is, so the first pass replaces the
  // stored cap.
  OptionTest(Entry("hat", "cap")->AddTable(ID("AvailableWhen")), "gender", "male");
  OptionTest(Entry("hat", "bonnet")->AddTable(ID("AvailableWhen")), "gender", "female");
  // Asked once per pass.
  ValueOption("glasses", {"none"})->AddSysID(ID("HideWhen"), ID("TestCountHide"));
  CTable* wig = ValueOption("wig", {"long"});
  // AvailableWhen takes either a condition table, as for the hat, or the id of a function, as
  // here. The refusal leaves the wig without a usable value.
  Entry("wig", "long")->AddSysID(ID("AvailableWhen"), ID("TestRefuse"));
  m_pBlueprint->AddSysID(ID("gender"), ID("female"));
  m_pBlueprint->AddSysID(ID("hat"), ID("cap"));
  m_pBlueprint->AddSysID(ID("wig"), ID("long"));
  Bind();
  EXPECT_EQ(m_pBlueprint->GetSysID(ID("hat"), false), ID("bonnet"));
  EXPECT_FALSE(m_pBlueprint->ContainsSysID(ID("wig"))) << "no value is available: the item goes";
  // Validation repeats until a pass changes nothing. The first pass repairs hat and wig, the
  // second confirms the result, and the hook is asked once in each.
  EXPECT_EQ(s_iHideAsked, 2) << "repaired in the first pass; the second finds nothing";
  EXPECT_FALSE(Option("glasses").IsHidden());
  // Of cap and bonnet only bonnet passes its condition while the gender is female.
  EXPECT_EQ(Manager()->CountAvailableValues(ID("hat")), 1);
  EXPECT_EQ(Manager()->CountAvailableValues(ID("wig")), 0);
  EXPECT_TRUE(Manager()->IsOptionValueValid(ID("hat"), ID("bonnet")));
  // An id of 0 stands for no choice and is not a valid value.
  EXPECT_FALSE(Manager()->IsOptionValueValid(ID("hat"), 0));
  // NotAvailable ties hiding to the value's own AvailableWhen: cap fails it for a female and is
  // hidden, while bonnet has no such entry and stays visible.
  Entry("hat", "cap")->AddSysID(ID("HideWhen"), ID("NotAvailable"));
  EXPECT_TRUE(Manager()->IsOptionValueHidden(ID("hat"), ID("cap")));
  EXPECT_FALSE(Manager()->IsOptionValueHidden(ID("hat"), ID("bonnet")));
  EXPECT_TRUE(Manager()->IsOptionValueHidden(ID("hat"), ID("beret"))) << "not an entry";
  EXPECT_FALSE(Manager()->IsOptionValueHidden(ID("wig2"), ID("long"))) << "not an option";
  (void)wig;
}

TEST_F(CCustomizeTest, OptionsThatExcludeEachOtherStopValidationAtTheThousandthPass) {
  ValueOption("a", {"a1", "a2"});
  ValueOption("b", {"b1", "b2"});
  // No pair satisfies all four conditions. From a1 with b1, a1 needs b2 and gives way to a2; b1
  // then needs a1 and gives way to b2; a2 now needs b1, and so on round the circle. Only the limit
  // on the number of passes ends it.
  OptionTest(Entry("a", "a1")->AddTable(ID("AvailableWhen")), "b", "b2");
  OptionTest(Entry("a", "a2")->AddTable(ID("AvailableWhen")), "b", "b1");
  OptionTest(Entry("b", "b1")->AddTable(ID("AvailableWhen")), "a", "a1");
  OptionTest(Entry("b", "b2")->AddTable(ID("AvailableWhen")), "a", "a2");
  m_pBlueprint->AddSysID(ID("a"), ID("a1"));
  m_pBlueprint->AddSysID(ID("b"), ID("b1"));
  // Bind validates, so it is the call that dies and has to stand inside the check.
  EXPECT_DEATH(Bind(), "ERROR VALIDATING CUSTOMIZE OPTIONS - Infinite Loop Detected - One or more options may "
                       "conflict with each other");
}

TEST_F(CCustomizeTest, AWeightedDrawPicksByWhatIsLeftOfIt) {
  ValueOption("hair", {"short", "long", "bun"});
  const float weights[] = {0.2f, 0.3f, 0.5f};
  const char* names[] = {"short", "long", "bun"};
  // The weights add up to 1 and are compared on a scale of 10,000, so they take up 2000, 3000 and
  // 5000 of the draw.
  for (int i = 0; i < 3; ++i) {
    Entry("hair", names[i])->AddFloat(0xD31362DF, weights[i]);
  }
  // A seed whose first draw of 10,000 is 4,000.
  s32 seed = 0;
  // Searching for the seed keeps the test free of a fixed number that would depend on how the
  // generator works.
  for (;; ++seed) {
    EngAsyncRandom.SetSeed(seed);
    if (EngAsyncRandom.GetRandom(10000) == 4000) {
      break;
    }
  }
  Bind();
  // The search has used up the draw and Bind lies in between, so the generator is seeded again
  // right before the look is made. Hair is the only option, and its draw is the first one: 4000.
  EngAsyncRandom.SetSeed(seed);
  Manager()->RandomizeBlueprint(nullptr, nullptr);
  EXPECT_EQ(m_pBlueprint->GetSysID(ID("hair"), false), ID("long")) << "4000 > 2000, then 2000 <= 3000";
}

TEST_F(CCustomizeTest, RandomisingKeepsTheBaseAndDrawsValidStepsAndCombinationColours) {
  ValueOption("gender", {"male", "female"});
  ValueOption("hat", {"cap", "bonnet"});
  // Only bonnet fits the female base, so a draw of the hat that ignored the conditions would show
  // up within the 1000 seeds.
  OptionTest(Entry("hat", "cap")->AddTable(ID("AvailableWhen")), "gender", "male");
  OptionTest(Entry("hat", "bonnet")->AddTable(ID("AvailableWhen")), "gender", "female");
  NumericOption("skin", 0.0f, 1.0f, 0.1f);
  ColorOption("shirt")->AddSysID(ID("ColorType"), ID("Top"));
  Global()->AddVec4f(ID("TestGrey"), 300.0f, 128.0f, 128.0f, 255.0f);
  CTable combos;
  CTable* row = combos.AddTableToTail();
  // The row's list is matched to the shirt by the name Top, which is the option's ColorType. It
  // holds a single colour, so each look must get exactly that one.
  row->AddTable(ID("Top"))->AddSysIDToTail(ID("TestGrey"));
  CTable base;
  base.AddSysID(ID("gender"), ID("female"));
  // This item is neither an option nor part of the base; a new look must not carry it over.
  m_pBlueprint->AddSysID(ID("stale"), ID("yes"));
  Bind();
  bool seen[10] = {};
  for (s32 seed = 0; seed < 1000; ++seed) {
    EngAsyncRandom.SetSeed(seed);
    Manager()->RandomizeBlueprint(&combos, &base);
    ASSERT_EQ(m_pBlueprint->GetSysID(ID("gender"), false), ID("female"));
    ASSERT_EQ(m_pBlueprint->GetSysID(ID("hat"), false), ID("bonnet")) << "only the valid value";
    ASSERT_FALSE(m_pBlueprint->ContainsSysID(ID("stale")));
    const float skin = m_pBlueprint->GetFloat(ID("skin"), true);
    // The half added before the cast rounds to the nearest tenth, so a value just under 0.3 still
    // counts as 3.
    const int tenth = static_cast<int>(skin * 10.0f + 0.5f);
    // Ten steps are drawn, from 0.0 to 0.9; the maximum of 1.0 is not among them.
    ASSERT_TRUE(tenth >= 0 && tenth <= 9) << skin;
    EXPECT_NEAR(skin, tenth * 0.1f, 1e-5f);
    seen[tenth] = true;
    Color4 shirt;
    Option("shirt").GetBlueprintValue(shirt);
    ASSERT_EQ(shirt.m_uRGBA, gColor4(255, 255, 128, 128).m_uRGBA);
  }
  for (int tenth = 0; tenth < 10; ++tenth) {
    // Over 1000 seeds every one of the ten steps has to turn up, which shows that the draw covers
    // the whole range below the maximum.
    EXPECT_TRUE(seen[tenth]) << tenth;
  }
  // An unknown colour in a combination is fatal, unlike an unknown default colour, which is only
  // refused.
  row->AddTable(ID("Top"))->AddSysIDToTail(ID("NoSuchColour"));
  EXPECT_DEATH(Manager()->RandomizeBlueprint(&combos, &base), "Color NoSuchColour not found!");
}

TEST_F(CCustomizeTest, ABlueprintNamesOnlyTheGamesOwnOptionTables) {
  // The fixture does not know this table, so the test deletes it itself further down.
  CTable* own = Global()->AddTable(ID("CustomPlayerOptions"));
  // TestOptions does exist in the global table, so the name could be resolved; the result must
  // still be the game's own table.
  m_pBlueprint->AddSysID(ID("Customize_Options"), ID("TestOptions"));
  EXPECT_EQ(CCustomizeManager::GetOptionDefsOf(m_pBlueprint), own) << "another global table is not taken";
  m_pBlueprint->AddSysID(ID("Customize_Options"), ID("CustomPlayerOptions"));
  EXPECT_EQ(CCustomizeManager::GetOptionDefsOf(m_pBlueprint), own);
  EXPECT_EQ(CCustomizeManager::GetOptionDefsOf(nullptr), own);
  Global()->Delete(ID("CustomPlayerOptions"));
  // With the game's table gone there is nothing to fall back on, and the result is null although
  // the blueprint still names it.
  EXPECT_EQ(CCustomizeManager::GetOptionDefsOf(m_pBlueprint), nullptr);
}

// Adds helpers that build a menu tree by hand. The root is a member of the fixture and not of the
// global table; TearDown releases the manager before the member is destroyed, so the bound menu
// lives long enough.
class CCustomizeMenuTest : public CCustomizeTest {
 protected:
  // A menu of that name and type with an empty entry list for sub-menus.
  static CTable* Menu(CTable* table, const char* name, u32 type) {
    table->AddSysID(ID("Name"), ID(name));
    table->AddSysID(ID("Type"), type);
    if (type == MENU_SUBMENU) {
      table->AddTable(ID("Submenus"));
    }
    return table;
  }
  // Appends an entry to a menu and returns it. The parent must be of the sub-menu type, because
  // only those get the list used here, and the order of the calls gives the index passed to
  // GoToSubMenu.
  static CTable* Add(CTable* menu, const char* name, u32 type) {
    return Menu(menu->GetTable(ID("Submenus"), true)->AddTableToTail(), name, type);
  }
  CTable m_Root;
};

TEST_F(CCustomizeMenuTest, TheStackGoesDownAndBackThroughTheHooks) {
  ColorOption("shirt");
  Menu(&m_Root, "root", MENU_SUBMENU)->AddString(ID("Title"), "Looks");
  CTable* clothes = Add(&m_Root, "clothes", MENU_SUBMENU);
  clothes->AddString(ID("Title"), "Clothes");
  CTable* chooser = Add(&m_Root, "camera", MENU_SUBMENU);
  // An entry with OnChoose runs its function and is not opened, even though it has an entry of its
  // own below it.
  chooser->AddSysID(ID("OnChoose"), ID("TestCountSelect"));
  Add(chooser, "never", MENU_SUBMENU);
  CTable* shirt = Add(clothes, "shirt", MENU_OPTIONS);
  shirt->AddSysID(ID("Option"), ID("shirt"));
  // The refusing hook keeps the shirt menu open until the test removes it.
  shirt->AddSysID(ID("OnExit"), ID("TestRefuse"));
  clothes->AddSysID(ID("OnEnter"), ID("TestCountEnter"));
  Bind(&m_Root);
  CCustomizeMenu menu;
  ASSERT_EQ(Manager()->GetCurrentMenu(menu), 1);
  EXPECT_STREQ(menu.GetTitle(), "Looks");
  EXPECT_EQ(menu.GetNumItems(), 2);
  EXPECT_STREQ(menu.GetItemString(0), "Clothes");
  EXPECT_STREQ(menu.GetItemString(1), "") << "no title";
  EXPECT_EQ(Manager()->GetSubMenuName(1), ID("camera"));

  // Choosing the camera entry counts once and answers 1, while the stack still holds only the
  // root.
  EXPECT_EQ(Manager()->GoToSubMenu(1), 1);
  EXPECT_EQ(s_iSelected, 1);
  EXPECT_EQ(Manager()->GetMenuDepth(), 1) << "a chosen entry is not opened";
  EXPECT_EQ(Manager()->GoToSubMenu(0), 1);
  EXPECT_EQ(s_iEntered, 1);
  EXPECT_EQ(Manager()->GoToSubMenu(0), 1);
  EXPECT_EQ(Manager()->GetMenuDepth(), 3);
  Manager()->GetCurrentMenu(menu);
  EXPECT_EQ(menu.GetOptionName(), ID("shirt"));
  // A colour option lists three sliders, one for each channel and with blue last; index 3 is past
  // the end and reads as a single item.
  EXPECT_EQ(menu.GetNumItems(), 3);
  EXPECT_STREQ(menu.GetItemString(2), "Blue");
  EXPECT_EQ(menu.GetItemType(1), ITEM_SLIDER);
  EXPECT_EQ(menu.GetItemType(3), ITEM_SINGLE);

  // The odd starting value shows that the selection is written even when the menu is not left: 99
  // becomes 0, the index that opened the shirt menu.
  unsigned long selection = 99;
  EXPECT_EQ(Manager()->GoToPreviousMenu(selection), 0) << "the shirt menu refuses to be left";
  EXPECT_EQ(selection, 0u) << "the selection is reported all the same";
  EXPECT_EQ(Manager()->GetMenuDepth(), 3);
  // The hook is taken straight out of the bound table, and the next step back no longer finds it.
  shirt->Delete(ID("OnExit"));
  EXPECT_EQ(Manager()->GoToPreviousMenu(selection), 1);
  // Clothes was entered once on the way down and once more on the way back, which makes 2.
  EXPECT_EQ(s_iEntered, 2) << "the menu returned to is entered again";
  EXPECT_EQ(Manager()->GoToPreviousMenu(selection), 1);
  EXPECT_EQ(Manager()->GoToPreviousMenu(selection), 0) << "the root stays";
  EXPECT_EQ(Manager()->GetMenuDepth(), 1);
  Manager()->Exit();
  // Exit empties the stack altogether, the root included.
  EXPECT_EQ(Manager()->GetMenuDepth(), 0);
}

TEST_F(CCustomizeMenuTest, OptionMenusListTheirEntries) {
  ValueOption("hat", {"cap", "fedora"});
  Entry("hat", "cap")->AddString(ID("DisplayName"), "Cap");
  CTable* skin = NumericOption("skin", 0.0f, 1.0f, 0.1f);
  skin->AddString(ID("OptionName"), "Skin");
  skin->AddString(ID("DisabledText"), "Skin (locked)");
  // The default is what gives height a second entry for restoring it; skin has none and lists one
  // item.
  NumericOption("height", 0.0f, 1.0f, 0.1f)->AddFloat(ID("Default"), 0.5f);
  Bind();
  // The text of the second entry does not depend on the count: skin lists one item, yet index 1
  // still reads Restore Default. Missing names give an empty string, and an unknown option gives
  // no items.
  const struct {
    const char* option;
    int items;
    const char* first;
    const char* second;
    MenuItemType firstType;
  } cases[] = {{"hat", 2, "Cap", "", ITEM_SWITCH},
               {"skin", 1, "Skin", "Restore Default", ITEM_SLIDER},
               {"height", 2, "", "Restore Default", ITEM_SLIDER},
               {"unknown", 0, "", "", ITEM_SINGLE}};
  for (const auto& c : cases) {
    CTable table;
    Menu(&table, c.option, MENU_OPTIONS)->AddSysID(ID("Option"), ID(c.option));
    CCustomizeMenu menu;
    // The menu is pointed at its table directly, without the stack; the manager is bound only for
    // the option definitions.
    menu.m_pMenuTable = &table;
    EXPECT_EQ(menu.GetNumItems(), c.items) << c.option;
    EXPECT_STREQ(menu.GetItemString(0), c.first) << c.option;
    EXPECT_STREQ(menu.GetItemString(1), c.second) << c.option;
    EXPECT_EQ(menu.GetItemType(0), c.firstType) << c.option;
  }
  skin->AddSysID(ID("DisableWhen"), ID("TestAccept"));
  // The hook was added after Bind, so validation is run again before the text for the disabled
  // option is read.
  Manager()->ValidateOptionValues();
  CTable table;
  Menu(&table, "skin", MENU_OPTIONS)->AddSysID(ID("Option"), ID("skin"));
  CCustomizeMenu menu;
  menu.m_pMenuTable = &table;
  EXPECT_STREQ(menu.GetItemString(0), "Skin (locked)");

  CTable custom;
  // The function writes 5 but returns 0, so the count it left behind must not be used.
  Menu(&custom, "custom", MENU_CUSTOMOPTIONS)->AddSysID(ID("NumOptionsFunc"), ID("TestFiveUnanswered"));
  menu.m_pMenuTable = &custom;
  EXPECT_EQ(menu.GetNumItems(), 0) << "the function did not answer";
  EXPECT_FALSE(custom.ContainsTable(ID("Temporary_Parameters"))) << "the scratch table goes";
}

TEST_F(CCustomizeMenuTest, AnEleventhLevelStopsTheProgram) {
  Menu(&m_Root, "root", MENU_SUBMENU);
  CTable* menu = &m_Root;
  char name[16];
  for (int level = 1; level <= 10; ++level) {
    std::snprintf(name, sizeof(name), "level%d", level);
    // Each level becomes the parent of the next, which gives a single chain of ten menus below the
    // root.
    menu = Add(menu, name, MENU_SUBMENU);
  }
  Bind(&m_Root);
  // Nine descents take the stack from the root at depth 1 to depth 10, the last that is allowed;
  // the tenth would open level10 as the eleventh level.
  for (int level = 1; level < 10; ++level) {
    ASSERT_EQ(Manager()->GoToSubMenu(0), 1) << level;
  }
  EXPECT_EQ(Manager()->GetMenuDepth(), 10);
  EXPECT_DEATH(Manager()->GoToSubMenu(0), "Too many nested levels for customize menu - menu level10");
}

}  // namespace
