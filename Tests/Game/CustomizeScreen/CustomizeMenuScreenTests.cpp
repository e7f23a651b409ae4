// The customise menu on a shell of its own: items built from the menu's templates, colour
// sliders stepping by tens up to 250, value items marked by the blueprint's state, automatic
// selection, the sub-menu walk and Back at the root.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Code/CustomizeManager.h"
#include "Game/Code/Shell/ScrCustomizeMenu.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShSound.h"
#include "Shell/ShellTestDisc.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/ShellSounds.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"

namespace {
// Builds a real menu from the script text in kScreen and operates it through the script functions
// a screen would call. SetUp loads that text both as global tables and as a screen; Create then
// binds the menu, the options and an empty blueprint through CreateCustomizeMenu. Act sends input
// events, and the tests read the outcome from the blueprint, the item windows, the sounds and two
// call counters. The customize manager is a shared singleton, so a session has to be exited before
// another begins.
u32 ID(const char* name) { return CStringToID(name); }

// Count the runs of the action and refresh callbacks. SetUp zeroes them, so a test can compare
// them with exact totals.
int s_iActions = 0;
int s_iRefreshes = 0;
int TestCustomizeAction(CNamedClass*, CTable*) { return ++s_iActions; }
int TestCustomizeRefresh(CNamedClass*, CTable*) { return ++s_iRefreshes; }
// Fixed answers for the conditions in kScreen: Beret's AvailableWhen gets 0 and Crown's HideWhen
// gets 1.
int TestCustomizeYes(CNamedClass*, CTable*) { return 1; }
int TestCustomizeNo(CNamedClass*, CTable*) { return 0; }
CScriptFuncEntry s_aFuncs[] = {{"TestCustomizeAction", TestCustomizeAction},
                               {"TestCustomizeRefresh", TestCustomizeRefresh},
                               {"TestCustomizeYes", TestCustomizeYes},
                               {"TestCustomizeNo", TestCustomizeNo},
                               {nullptr, nullptr}};

// Items are windows whose first child is the label; a slider's second child is its button.
const char* const kScreen =
    "ItemSingle = { Type = CShObjWindow; MakeFuncParams = { }; Children = [ { Type = CShObjWindow; "
    "  Color = <9, 9, 9, 255>; HiliteColor = <200, 0, 0, 255>; } ]; };\n"
    "ItemSlider = { Type = CShObjWindow; MakeFuncParams = { }; Children = [ { Type = CShObjWindow; }, "
    "  { Type = CShObjWindow; Position = <0, 7, 0>; } ]; };\n"
    "TestOptions = { Shirt = { OptionType = Color; }; Hat = { OptionType = ValueList; Values = {"
    "  Cap = { }; Fedora = { }; Beret = { AvailableWhen = TestCustomizeNo; }; Crown = { HideWhen = TestCustomizeYes; };"
    "  }; };"
    "  Height = { OptionType = Numeric; Range = [ 0.0, 20.0 ]; Step = 5.0; Default = 10.0; }; };\n"
    "TestStructure = { Name = Root; Type = Menu; Submenus = ["
    "  { Name = ShirtMenu; Type = Option; Option = Shirt; },"
    "  { Name = HatMenu; Type = Option; Option = Hat; },"
    "  { Name = HeightMenu; Type = Option; Option = Height; } ]; };\n"
    "ScreenLayout = { Type = CShObjScreen; Name = CustRoot; Children = ["
    "  { Type = CShObjMenuV; Name = CustomizeMenu; SingleTemplate = ItemSingle; SwitchTemplate = ItemSingle;"
    "    SliderTemplate = ItemSlider; SliderButtonIndex = 1; SliderWidth = 100.0;"
    "    RefreshFunc = TestCustomizeRefresh; } ]; };\n";

class CCustomizeMenuScreenTest : public CShellTest {
 protected:
  static void SetUpTestSuite() {
    if (CScriptFunctions::g_pScriptFunctions == nullptr) {
      CScriptFunctions::Instantiate();
    }
    // Static, because the registry is handed a pointer to the table and is used long after this
    // function returns.
    static CScriptFuncTable s_cFuncs(s_aFuncs);
    CScriptFunctions::g_pScriptFunctions->AddFunctionTable(&s_cFuncs);
  }
  void SetUp() override {
    CShellTest::SetUp();
    // The threadsafe style runs the test binary afresh for a death test's child instead of
    // continuing from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    StartTestAudio();
    StartShell();
    WriteDisc("Shell/Cust.vqs", kScreen);
    CTableTextLoader loader;
    // The same file is loaded twice on purpose: first as global tables, where the templates,
    // options and structure are found by name, then as the screen holding the menu.
    ASSERT_TRUE(loader.LoadFromFile("Shell/Cust.vqs", *CTable::s_pGlobalTable, false));
    ASSERT_TRUE(CShManager::Get()->LoadScreenDefinition(CShManager::Get()->m_pRootOfShell, "Shell/Cust.vqs"));
    m_pBlueprint = CTable::s_pGlobalTable->AddTable(ID("TestBlueprint"));
    m_pMenu = CShManager::GetShObjMenu(ID("CustomizeMenu"), false);
    ASSERT_NE(m_pMenu, nullptr);
    s_iActions = s_iRefreshes = 0;
  }
  void TearDown() override {
    // Some tests have already exited the manager, hence the check. A session still open is ended
    // before the base class takes the shell down.
    if (CCustomizeManager::Get()->IsInitialized()) {
      CCustomizeManager::Get()->Exit();
    }
    TakeShellSounds();
    CShellTest::TearDown();
  }

  int Call(const char* function, CNamedClass* caller, CTable* params) {
    return CScriptFunctions::g_pScriptFunctions->CallFunction(ID(function), caller, params, false, false);
  }
  // A failed assertion here returns from this helper alone, so the calling test carries on; tests
  // that depend on the menu check its depth or items themselves.
  void Create() {
    CTable params;
    params.AddSysID(ID("MenuStructure"), ID("TestStructure"));
    params.AddSysID(ID("Blueprint"), ID("TestBlueprint"));
    params.AddSysID(ID("Options"), ID("TestOptions"));
    ASSERT_EQ(Call("CreateCustomizeMenu", m_pMenu, &params), 1);
  }
  // Opens entry index of the root menu.
  void Open(int index) {
    Create();
    // Indexes follow the order of Submenus in kScreen: 0 is the shirt, 1 the hat, 2 the height.
    // The Choose that opens an entry runs neither counted callback.
    m_pMenu->SelectItemByIndex(index);
    Act("Choose");
  }
  // Passes the counted action along with every event, so s_iActions shows which events ran it.
  void Act(const char* action) {
    CTable params;
    params.AddSysID(ID("Action"), ID(action));
    params.AddSysID(ID("ActionFunc"), ID("TestCustomizeAction"));
    Call("CustomizeMenuInputEvent", m_pMenu, &params);
  }
  // Gives null past the last item, which the tests use to check how many items a menu has.
  CShObject* Item(int i) const { return m_pMenu->GetChildByIndex(i); }
  // Valid for slider items alone: child 1 is the button, as SliderButtonIndex says, and its x
  // offset runs from 0 to SliderWidth, 100.
  f32 Button(int i) const { return Item(i)->GetChildByIndex(1)->m_fOffsetX; }
  u8 Red() const {
    CVec4f c;
    m_pBlueprint->TryToGetVec4f(ID("Shirt"), c);
    return static_cast<u8>(c.mAxis[0]);
  }

  CTable* m_pBlueprint = nullptr;
  CShObjMenu* m_pMenu = nullptr;
};

TEST_F(CCustomizeMenuScreenTest, AColourStepsByTensWithinTheTravelAndItsButtonFollows) {
  // A value between tens moves to the next ten in the direction pressed: 27 goes to 20 or 30, not
  // 17 or 37. At 0 going left and at 255 going right the value stays as it is and the error sound
  // plays.
  const struct {
    int red;
    const char* action;
    int result;
    const char* sound;
  } cases[] = {{27, "Left", 20, "MenuLeftRight"}, {20, "Left", 10, "MenuLeftRight"},
               {27, "Right", 30, "MenuLeftRight"}, {30, "Right", 40, "MenuLeftRight"},
               {0, "Left", 0, "MenuError"},        {255, "Right", 255, "MenuError"},
               {245, "Right", 250, "MenuLeftRight"}};
  for (const auto& c : cases) {
    // The previous case left its colour in the blueprint, so it is removed before the new one is
    // added.
    m_pBlueprint->Delete(ID("Shirt"));
    m_pBlueprint->AddVec4f(ID("Shirt"), static_cast<f32>(c.red), 0.0f, 0.0f, 255.0f);
    Open(0);
    ASSERT_EQ(CCustomizeManager::Get()->GetMenuDepth(), 2);
    // The travel stands for 250, not 255: red 27 puts the button at 10.8, and 255 puts it at 102,
    // slightly beyond the slider's width.
    EXPECT_FLOAT_EQ(Button(0), 100.0f * c.red / 250.0f) << c.red << " placed on entry";
    // Drops the sounds of opening the menu, so that the comparison below sees just the step's own
    // sound.
    TakeShellSounds();
    m_pMenu->SelectItemByIndex(0);
    Act(c.action);
    EXPECT_EQ(Red(), c.result) << c.red << " " << c.action;
    EXPECT_FLOAT_EQ(Button(0), 100.0f * c.result / 250.0f) << c.red << " " << c.action;
    EXPECT_EQ(TakeShellSounds(), std::vector<u32>{ShInterfaceSoundID(c.sound)}) << c.red << " " << c.action;
    // Ends the session so that the next case's Open builds the menu again from the root.
    CCustomizeManager::Get()->Exit();
  }
}

TEST_F(CCustomizeMenuScreenTest, ValueItemsShowTheCurrentValueAndGreyOrHideTheOthers) {
  m_pBlueprint->AddSysID(ID("Hat"), ID("Fedora"));
  Open(1);
  // Guards the item accesses below; index 3 is Crown, the last of the four values.
  ASSERT_NE(Item(3), nullptr);
  EXPECT_EQ(m_pMenu->GetSelectionIndex(), 1) << "the entry of the current value is selected";
  // Red 200 comes from the template label's HiliteColor and red 9 from its plain Color, so this
  // channel tells whether an item is marked as current.
  EXPECT_EQ(Item(1)->GetChildObject()->m_cColor.m_RGBA.red, 200) << "the current value";
  EXPECT_FALSE(Item(0)->m_bHidden);
  EXPECT_TRUE(Item(0)->m_bFocusable);
  EXPECT_FALSE(Item(2)->m_bFocusable) << "an invalid value is greyed";
  EXPECT_FALSE(Item(2)->m_bHidden) << "but shown";
  EXPECT_FALSE(Item(3)->m_bFocusable) << "a hidden value is greyed";
  EXPECT_TRUE(Item(3)->m_bHidden) << "and hidden";

  m_pMenu->SelectItemByIndex(0);
  Act("Choose");
  EXPECT_EQ(m_pBlueprint->GetSysID(ID("Hat"), true), ID("Cap"));
  EXPECT_EQ(s_iActions, 1);
  EXPECT_EQ(s_iRefreshes, 1);
  EXPECT_EQ(Item(0)->GetChildObject()->m_cColor.m_RGBA.red, 200);
  EXPECT_EQ(Item(1)->GetChildObject()->m_cColor.m_RGBA.red, 9) << "recoloured";
}

TEST_F(CCustomizeMenuScreenTest, WithAutoSelectMovingChangesTheBlueprintAndChooseOnlyActs) {
  // The tag is put on the menu object before the menu is built.
  m_pMenu->m_cTags.AddBoolean(ID("AutoSelect"), true);
  m_pBlueprint->AddSysID(ID("Hat"), ID("Cap"));
  Open(1);
  // The event does not move the selection. The test places it first and then reports the move, and
  // the value now selected, Fedora, is written.
  m_pMenu->SelectItemByIndex(1);
  Act("Down");
  EXPECT_EQ(m_pBlueprint->GetSysID(ID("Hat"), true), ID("Fedora"));
  m_pMenu->SelectItemByIndex(0);
  Act("Up");
  EXPECT_EQ(m_pBlueprint->GetSysID(ID("Hat"), true), ID("Cap"));
  EXPECT_EQ(s_iRefreshes, 2);
  // Selecting without a move event leaves Cap in the blueprint, so Choose on Fedora would reveal
  // any write of its own.
  m_pMenu->SelectItemByIndex(1);
  Act("Choose");
  EXPECT_EQ(m_pBlueprint->GetSysID(ID("Hat"), true), ID("Cap")) << "Choose only runs the action";
  // Down, Up and Choose ran the action once each, while only the two moves refreshed.
  EXPECT_EQ(s_iActions, 3);
}

TEST_F(CCustomizeMenuScreenTest, BackReturnsToTheEntryAndAtTheRootEndsTheSessionOrGoesToItsScreen) {
  Open(1);
  EXPECT_EQ(m_pMenu->GetChildByIndex(4), nullptr) << "the hat's four values";
  Act("Back");
  EXPECT_EQ(CCustomizeManager::Get()->GetMenuDepth(), 1);
  EXPECT_EQ(m_pMenu->GetSelectionIndex(), 1) << "back on the entry it left";
  ASSERT_NE(Item(1), nullptr);
  EXPECT_EQ(Item(3), nullptr) << "the root's three entries";

  CShManager& shell = *CShManager::Get();
  // Cleared so that the value read after Back can only come from that Back.
  shell.m_ePendingScreen = 0;
  Act("Back");
  EXPECT_EQ(shell.m_ePendingScreen, ID("none")) << "screen 0 ends the session";
  shell.m_ePendingScreen = 0;
  // The tag holds an alias, not a screen: BackAlias is looked up in the global table and gives
  // ScrB.
  m_pMenu->m_cTags.AddSysID(ID("BackToScreen"), ID("BackAlias"));
  CTable::s_pGlobalTable->AddSysID(ID("BackAlias"), ID("ScrB"));
  Act("Back");
  EXPECT_EQ(shell.m_ePendingScreen, ID("ScrB")) << "through the alias";
  shell.m_ePendingScreen = 0;
}

TEST_F(CCustomizeMenuScreenTest, ANumberStepsWithItsButtonAndRestoresItsDefault) {
  m_pBlueprint->AddFloat(ID("Height"), 5.0f);
  Open(2);
  // The range is 0 to 20 over a travel of 100, so 5 sits at 25.
  EXPECT_FLOAT_EQ(Button(0), 25.0f);
  m_pMenu->SelectItemByIndex(0);
  // One press more than the range allows: 5 goes to 10, 15, 20 and then stays at 20.
  for (const char* action : {"Right", "Right", "Right", "Right"}) {
    Act(action);
  }
  EXPECT_FLOAT_EQ(m_pBlueprint->GetFloat(ID("Height"), true), 20.0f) << "held at the top of the range";
  EXPECT_FLOAT_EQ(Button(0), 100.0f);
  Act("Left");
  EXPECT_FLOAT_EQ(Button(0), 75.0f);
  // In a number's menu, item 0 is the slider and item 1 restores the default.
  m_pMenu->SelectItemByIndex(1);
  Act("Choose");
  EXPECT_FLOAT_EQ(m_pBlueprint->GetFloat(ID("Height"), true), 10.0f) << "Restore Default";
  EXPECT_FLOAT_EQ(Button(0), 50.0f);
  // Four Rights, one Left and the restore make six, so the press held at the top refreshes too.
  EXPECT_EQ(s_iRefreshes, 6);

  m_pBlueprint->Delete(ID("Height"));
  m_pBlueprint->AddFloat(ID("Height"), 0.0f);
  CTable params;
  // Here Options is a list of the option names to restore, whereas CreateCustomizeMenu takes the
  // name of an options table under the same key.
  params.AddTable(ID("Options"))->AddSysIDToTail(ID("Height"));
  EXPECT_EQ(Call("RestoreCustomizeOptionDefault", nullptr, &params), 1);
  EXPECT_FLOAT_EQ(m_pBlueprint->GetFloat(ID("Height"), true), 10.0f);
  CCustomizeManager::Get()->Exit();
  EXPECT_EQ(Call("RestoreCustomizeOptionDefault", nullptr, &params), 0) << "without a bound manager";
}

TEST_F(CCustomizeMenuScreenTest, TheTitleAndTheMissingPiecesOfAMenu) {
  CTable title;
  EXPECT_EQ(Call("GetCurrentCustMenuTitle", m_pMenu, &title), 0) << "no menu yet";
  // The title belongs to the menu structure and is added before Create. All_Caps in the parameters
  // turns "Looks" into "LOOKS", returned under "value" in the same table.
  CTable::s_pGlobalTable->GetTable(ID("TestStructure"), true)->AddString(ID("Title"), "Looks");
  Create();
  title.AddBoolean(ID("All_Caps"), true);
  EXPECT_EQ(Call("GetCurrentCustMenuTitle", m_pMenu, &title), 1);
  EXPECT_STREQ(title.GetString(ID("value"), true), "LOOKS");
  CCustomizeManager::Get()->Exit();

  CTable noStructure;
  // Each death statement runs in a child process, so its calls leave this process unchanged. The
  // parameters grow between the checks so that each call gets past the previous failure to the
  // next one.
  EXPECT_DEATH(Call("CreateCustomizeMenu", m_pMenu, &noStructure), "CreateCustomizeMenu:  MenuStructure not found");
  CTable params;
  params.AddSysID(ID("MenuStructure"), ID("TestStructure"));
  EXPECT_DEATH(Call("CreateCustomizeMenu", nullptr, &params), "can only create a menu type");
  // The expected message spells out the blueprint's name, so the id is made with
  // RememberCStringToID instead of ID.
  params.AddSysID(ID("Blueprint"), RememberCStringToID("NoSuchBlueprint"));
  EXPECT_DEATH(Call("CreateCustomizeMenu", m_pMenu, &params), "Blueprint table NoSuchBlueprint not found");
  // Comes last because the tag stays off this menu, and the shirt's sliders cannot be built
  // without it.
  m_pMenu->m_cTags.Delete(ID("SliderTemplate"));
  m_pBlueprint->AddVec4f(ID("Shirt"), 1.0f, 2.0f, 3.0f, 255.0f);
  EXPECT_DEATH(Open(0), "SliderTemplate not found in object tags");
}
}  // namespace
