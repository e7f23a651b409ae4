// The player editor and its browsers over the 3-D shell objects: turning the model or the
// card protector and aiming the set's lights, leaving with or without keeping the changes,
// the card protector's "None", taking a browsed blueprint over, and a blueprint's height.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Assets/SceneLights.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/CustomizeManager.h"
#include "Game/Code/DataDirty.h"
#include "Game/Code/Shell/ScrEditPlayerMenu.h"
#include "Game/Code/Shell/ShObjElement3D.h"
#include "Game/Code/Shell/ShObjPokerPlayer.h"
#include "Shell/Code/ShObjControl.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShObjString.h"
#include "Support/TableCompare.h"
#include "System/Config/EngineConfig.h"
#include "System/IO/InputSys.h"
#include "System/IO/Pad.h"
#include "Tests/Game/ShellObjects3D/ShellObjects3DFixture.h"

namespace {
// Runs the player editor's script functions by name and checks what they leave in the blueprint
// table, the shell objects, the lights and the dirty flags. SetUp fills the global table with a
// male blueprint, its options and career data. A test then creates the named model, binds the
// customisation manager to the blueprint where needed, and goes through Call or Pads. The manager,
// the pad and the platform setting outlive a test, so TearDown puts them back before the base
// class deletes the objects and the tables listed in m_Types.
class CPlayerEditorTest : public CShellObjects3DTest {
 protected:
  void SetUp() override {
    CShellObjects3DTest::SetUp();
    m_eSavedPlatform = g_cEngineConfig.m_eEffectivePlatform;
    g_cEngineConfig.m_eEffectivePlatform = MAJOR_PLATFORM_WII;
    Global()->AddTable(ID("CustomPlayerOptions"));
    m_pBlueprint = Global()->AddTable(ID("CustomPlayerBlueprint"));
    m_pBlueprint->AddSysID(ID("Gender"), ID("male"));
    m_pBlueprint->AddString(ID("displayName"), "Sam");
    m_pBlueprint->AddSysID(ID("Voice"), ID("VM2"));
    Global()->AddTable(ID("TestCareerData"));
    // The career manager is given an ID, so the table of that name is added first. The career name
    // "SAM" set next is separate from the blueprint's displayName "Sam"; the leaving test checks
    // that both come back.
    CCareerManager::Get()->InitSavedDataPointers(ID("TestCareerData"));
    CCareerManager::Get()->SetUserCareerName("SAM");
    // The base TearDown deletes these from the global table. SavedCustomPlayerBlueprint is not
    // made here; it is listed so that a table of that name left by the code under test does not
    // reach the next test.
    m_Types.insert(m_Types.end(), {ID("CustomPlayerOptions"), ID("CustomPlayerBlueprint"), ID("TestCareerData"),
                                   ID("SavedCustomPlayerBlueprint")});
    // Comes last, so that the flags read by the leaving test do not include what this setup wrote.
    gClearDirtyData();
  }
  void TearDown() override {
    // Tests that leave the manager unbound skip this. Where it is bound, Exit has to precede the
    // base TearDown, which deletes the blueprint and options tables handed to Init.
    if (CCustomizeManager::Get()->IsInitialized()) {
      CCustomizeManager::Get()->Exit();
    }
    CInputSys::Get()->m_aPads[0].m_iHeldNowUnmapped = 0;
    g_cEngineConfig.m_eEffectivePlatform = m_eSavedPlatform;
    CShellObjects3DTest::TearDown();
  }
  static CTable* Global() { return CTable::s_pGlobalTable; }
  // The name becomes an ID at run time, so the compiler does not catch a misspelt function; tests
  // compare the result with 1 to see that the call did its work.
  static int Call(const char* function, CNamedClass* caller, CTable* params) {
    return CScriptFunctions::g_pScriptFunctions->CallFunction(ID(function), caller, params, false, false);
  }
  CShObjPokerPlayer& Custom() { return Named<CShObjPokerPlayer>("Custom_Player", CTable()); }
  // Binds without a menu tree. Tests that depend on the current menu call Init themselves with a
  // root table.
  void Bind() {
    CCustomizeManager::Get()->Init(m_pBlueprint, Global()->GetTable(ID("CustomPlayerOptions"), true), nullptr);
  }
  // One call of the editor's pad function with these buttons held.
  void Pads(u32 held) {
    // Sets the held state, not a press: it stays until the next Pads call or TearDown, and one
    // call of the function makes one step.
    CInputSys::Get()->m_aPads[0].m_iHeldNowUnmapped = held;
    CTable params;
    Call("ScrPadsEditPlayer", &m_Control, &params);
  }

  CTable* m_pBlueprint = nullptr;
  CShObjControl m_Control;
  EMajorPlatform m_eSavedPlatform;
};

TEST_F(CPlayerEditorTest, PlusAndMinusTurnTheModelByThreeDegreesRoundTheCircle) {
  CShObjPokerPlayer& player = Custom();
  const u32 plus = PadBit(PAD_START), minus = PadBit(PAD_BACK);
  // A step is three degrees, wrapped into the circle: 358 + 3 = 361 gives 1, 1 - 3 = -2 gives 358,
  // and 0 - 3 gives 357. With both buttons held plus wins, so 90 becomes 93 instead of staying
  // put.
  const struct {
    f32 from;
    u32 held;
    f32 to;
  } cases[] = {{358.0f, plus, 1.0f}, {1.0f, minus, 358.0f}, {90.0f, plus | minus, 93.0f}, {90.0f, 0, 90.0f},
               {0.0f, minus, 357.0f}};
  for (const auto& c : cases) {
    player.m_fAngle = c.from;
    Pads(c.held);
    EXPECT_FLOAT_EQ(player.m_fAngle, c.to) << c.from << " held " << c.held;
  }
  CTable keys;
  keys.AddSysID(ID("Model"), kChip);
  CShObjElement3D& protector = Named<CShObjElement3D>("CardProtector_ShellObject", keys);
  // The player's hidden flag decides which object turns. The protector goes from 359 to 362, which
  // wraps to 2, while the player keeps the 357 left by the last case above.
  player.m_bHidden = 1;
  protector.m_fAngle = 359.0f;
  Pads(plus);
  EXPECT_FLOAT_EQ(protector.m_fAngle, 2.0f) << "the protector turns while the player is hidden";
  EXPECT_FLOAT_EQ(player.m_fAngle, 357.0f);
}

TEST_F(CPlayerEditorTest, ZlAndZrAimTheLightOfALightingMenuOnly) {
  Custom();
  CreateLights();
  CTable menu;
  // The 2 in the menu's name is what ties this menu to m_aLights[2], the light checked below.
  menu.AddSysID(ID("Name"), ID("Light_2_Menu"));
  menu.AddSysID(ID("Type"), MENU_SUBMENU);
  menu.AddTable(ID("Submenus"));
  CCustomizeManager::Get()->Init(m_pBlueprint, Global()->GetTable(ID("CustomPlayerOptions"), true), &menu);
  CLight& light = CLightManager::gs_pCurrentLightSet->m_aLights[2];
  // A copy, because light is a reference and its angles change with the Pads calls.
  const CVec3f start = light.m_Angles;
  // One step is two degrees in radians, 2 x pi / 180 = 0.034906585. ZL subtracts and ZR adds;
  // holding X moves the step from axis 1 to axis 0.
  Pads(PadBit(PAD_ZL) | PadBit(PAD_X));
  EXPECT_NEAR(light.m_Angles.mAxis[0], start.mAxis[0] - 0.034906585f, 1e-6f) << "X with 1 held";
  Pads(PadBit(PAD_ZR));
  EXPECT_NEAR(light.m_Angles.mAxis[1], start.mAxis[1] + 0.034906585f, 1e-6f) << "Y without";
  const CVec3f aimed = light.m_Angles;
  // START turns the model, and while it is held ZR must leave the light where the previous call
  // put it.
  Pads(PadBit(PAD_ZR) | PadBit(PAD_START));
  EXPECT_FLOAT_EQ(light.m_Angles.mAxis[1], aimed.mAxis[1]) << "not while turning";
  // Renames the menu in the table already given to Init, without binding again, so the check
  // depends on the name being looked up at the time of the pad call.
  menu.Delete(ID("Name"));
  menu.AddSysID(ID("Name"), ID("PlayerLooks"));
  Pads(PadBit(PAD_ZR));
  EXPECT_FLOAT_EQ(light.m_Angles.mAxis[1], aimed.mAxis[1]) << "not outside the lighting menus";
}

// The help shown follows the menu the customisation manager reports: the sub-menus' help on
// a menu of menus, the options' help on an options menu, and back.
TEST_F(CPlayerEditorTest, TheHelpPanelFollowsTheCurrentMenusKind) {
  CShObject& menus = Named<CShObjString>("HelpRotateBackAccept", CTable());
  CShObject& options = Named<CShObjString>("HelpRotateBack", CTable());
  // Puts the options' help into the state the root menu calls for before the manager opens.
  options.RecvMessage(ShMsg().Hide, 0, nullptr, nullptr, false);
  CTable root;
  root.AddSysID(ID("Name"), ID("PlayerRoot"));
  root.AddSysID(ID("Type"), MENU_SUBMENU);
  CTable* entry = root.AddTable(ID("Submenus"))->AddTableToTail();
  entry->AddSysID(ID("Name"), ID("PlayerGender"));
  entry->AddSysID(ID("Type"), MENU_OPTIONS);
  CCustomizeManager* manager = CCustomizeManager::Get();
  manager->Init(m_pBlueprint, Global()->GetTable(ID("CustomPlayerOptions"), true), &root);
  // The menu is queried before the flags are checked, since the help follows what the manager
  // reports. A failing ASSERT_EQ leaves just this lambda, not the test.
  const auto expectShown = [&](bool optionsHelp, const char* where) {
    CCustomizeMenu current;
    ASSERT_EQ(manager->GetCurrentMenu(current), 1);
    EXPECT_EQ(options.m_bHidden == 0, optionsHelp) << where;
    EXPECT_EQ(menus.m_bHidden == 0, !optionsHelp) << where;
  };
  expectShown(false, "at the root");
  ASSERT_EQ(manager->GoToSubMenu(0), 1);
  expectShown(true, "in the options");
  unsigned long selection = 0;
  ASSERT_EQ(manager->GoToPreviousMenu(selection), 1);
  expectShown(false, "back at the root");
}

TEST_F(CPlayerEditorTest, LeavingWithoutKeepingRestoresTheBlueprintAndNameAndKeepingMarksTheChange) {
  CShObjPokerPlayer& player = Custom();
  Bind();
  // The last screen tells a first entry from a return. Coming from ScrPlayerInfo, the init call
  // keeps a copy of the blueprint and the career name, so it has to run before the edits below.
  CShManager::Get()->m_eLastScreen = ID("ScrPlayerInfo");
  ASSERT_EQ(Call("ScrInitEditPlayerMenu", nullptr, nullptr), 1);
  CTable before;
  before.CopyTable(*m_pBlueprint);
  m_pBlueprint->Delete(ID("Gender"));
  m_pBlueprint->AddSysID(ID("Gender"), ID("female"));
  m_pBlueprint->AddSysID(ID("IsPro"), ID("yes"));
  CCareerManager::Get()->SetUserCareerName("OTHER");
  // Gender female together with IsPro yes must select the Custom_Player_Pros_F body, one of the
  // models the fixture registers.
  ASSERT_EQ(Call("ScrEditPlayerRefreshModel", nullptr, nullptr), 1);
  const CModel* body = player.m_pPokerPlayer->GetBodyModel();
  EXPECT_EQ(body, CAssetManager::s_pGlobalAssetManager->GetGeometry(ID("Custom_Player_Pros_F"), false)->m_pAsset);

  // If this second init took a new copy, it would hold the edited female blueprint and the name
  // "OTHER", and the restore checks below would fail.
  CShManager::Get()->m_eLastScreen = ID("ScrProPlayers");
  Call("ScrInitEditPlayerMenu", nullptr, nullptr);  // back from a browser: the copy stays
  CTable leave;
  leave.AddSysID(ID("BackToScreen"), ID("ScrPlayerInfo"));
  EXPECT_EQ(Call("ScrExitEditPlayer", nullptr, &leave), 1);
  // IsPro was not in the first blueprint, so equality also needs the added key to be gone, not
  // just the old gender written back.
  EXPECT_TRUE(TablesEqual(before, *m_pBlueprint));
  EXPECT_STREQ(CCareerManager::Get()->GetUserCareerName(), "SAM");
  EXPECT_EQ(player.m_pPokerPlayer->GetBodyModel(),
            CAssetManager::s_pGlobalAssetManager->GetGeometry(ID("Custom_Player"), false)->m_pAsset)
      << "the male body again";
  EXPECT_TRUE(player.m_bHidden);
  EXPECT_EQ(gIsDataDirty(), 0u);
  EXPECT_EQ(CShManager::Get()->m_ePendingScreen, ID("ScrPlayerInfo"));

  // The same leave table is used again with KeepPlayer added. The dirty flags were 0 after the
  // first exit, so the 0x02 comes from this one.
  leave.AddBoolean(ID("KeepPlayer"), true);
  EXPECT_EQ(Call("ScrExitEditPlayer", nullptr, &leave), 1);
  EXPECT_EQ(gIsDataDirty(), 0x02u);
}

TEST_F(CPlayerEditorTest, TheProtectorNoneHidesBothPlayerAndProtector) {
  CShObjPokerPlayer& player = Custom();
  CTable keys;
  keys.AddSysID(ID("Model"), kChip);
  CShObjElement3D& protector = Named<CShObjElement3D>("CardProtector_ShellObject", keys);
  // The choice has to be in the blueprint before the protector is shown. With "None" there is no
  // protector to show, yet the player is still hidden; showing the player model afterwards brings
  // it back.
  m_pBlueprint->AddSysID(ID("CardProtector"), ID("None"));
  Bind();
  EXPECT_EQ(Call("ScrEditPlayerShowCardProtectorModel", nullptr, nullptr), 1);
  EXPECT_TRUE(player.m_bHidden);
  EXPECT_TRUE(protector.m_bHidden);
  EXPECT_EQ(Call("ScrEditPlayerShowPlayerModel", nullptr, nullptr), 1);
  EXPECT_FALSE(player.m_bHidden);
}

TEST_F(CPlayerEditorTest, ATakenOverBlueprintKeepsTheNameAndTheVoiceUnlessTheGenderChanges) {
  const struct {
    // The source's own voice VX9 is not taken in either case: a change from male to female gives
    // VF1, and the same gender keeps VM2.
    const char* gender;
    const char* voice;
  } cases[] = {{"female", "VF1"}, {"male", "VM2"}};
  for (const auto& c : cases) {
    CTable* source = Global()->AddTable(ID("TestStock"));
    source->AddSysID(ID("Gender"), ID(c.gender));
    source->AddString(ID("displayName"), "Stock");
    source->AddSysID(ID("Voice"), ID("VX9"));
    source->AddSysID(ID("male_hair"), ID("hair_short"));
    EXPECT_EQ(gSetNewCustomPlayerBlueprint(ID("TestStock")), 1);
    EXPECT_STREQ(m_pBlueprint->GetString(ID("displayName"), true), "Sam") << c.gender;
    EXPECT_EQ(m_pBlueprint->GetSysID(ID("Voice"), true), ID(c.voice)) << c.gender;
    EXPECT_EQ(m_pBlueprint->GetSysID(ID("male_hair"), true), ID("hair_short"));
    // The first case leaves a female blueprint with another voice. Without this reset the second
    // case would be a change of gender instead of the unchanged one it is meant to be.
    m_pBlueprint->Delete(ID("Gender"));
    m_pBlueprint->AddSysID(ID("Gender"), ID("male"));
    m_pBlueprint->Delete(ID("Voice"));
    m_pBlueprint->AddSysID(ID("Voice"), ID("VM2"));
    Global()->Delete(ID("TestStock"));
  }
}

TEST_F(CPlayerEditorTest, ABlueprintsHeightRaisesTheModelAndTheLightsUntilTheNextOne) {
  CTable keys;
  keys.AddVec3f(ID("Position"), 0.0f, 5.0f, 0.0f);
  CShObjPokerPlayer& player = Named<CShObjPokerPlayer>("Custom_Player", keys);
  CSceneLights lights;
  CSceneLights::SLight light[2];
  light[0].originalPosition = light[0].position = CVec3f(0.0f, 100.0f, 0.0f);
  light[1].originalPosition = light[1].position = CVec3f(0.0f, 50.0f, 0.0f);
  light[0].pNext = &light[1];
  lights.m_pLightList = light;
  lights.m_NumLights = 2;
  // The static pointer now refers to a local object, so it is cleared at the end of the test.
  CSceneLights::m_pCurrentLightSet = &lights;
  for (const char* name : {"TallBlueprint", "FlatBlueprint"}) {
    CTable* blueprint = Global()->AddTable(ID(name));
    blueprint->AddSysID(ID("Gender"), ID("male"));
    m_Types.push_back(ID(name));
  }
  Global()->GetTable(ID("TallBlueprint"), true)->AddFloat(ID("Height"), 10.0f);
  CShObjMenuV menu;
  CTable params;
  params.AddSysID(ID("Player"), ID("Custom_Player"));
  // Height 10 is added to the model's 5 and to the lights' 100 and 50, giving 15, 110 and 60.
  // Showing the same blueprint twice must not add it again, which would give 25, 120 and 70.
  // FlatBlueprint has no Height, so the starting values return.
  const struct {
    const char* blueprint;
    f32 model, light0, light1;
  } cases[] = {{"TallBlueprint", 15.0f, 110.0f, 60.0f}, {"TallBlueprint", 15.0f, 110.0f, 60.0f},
               {"FlatBlueprint", 5.0f, 100.0f, 50.0f}};
  for (const auto& c : cases) {
    unsigned long shown = ID(c.blueprint);
    EXPECT_EQ(gPlayerMenuRefreshAnyModel(&menu, &params, shown, 0), 1);
    EXPECT_FLOAT_EQ(player.Get3DPos().mAxis[1], c.model) << c.blueprint;
    EXPECT_FLOAT_EQ(light[0].position.mAxis[1], c.light0) << c.blueprint;
    EXPECT_FLOAT_EQ(light[1].position.mAxis[1], c.light1) << c.blueprint;
  }
  EXPECT_FALSE(CCustomizeManager::Get()->IsInitialized()) << "the browser binds the manager only to dress";
  CSceneLights::m_pCurrentLightSet = nullptr;
  // The array is declared after the set and so is destroyed before it; the set must not still
  // point to it by then.
  lights.m_pLightList = nullptr;
  lights.m_NumLights = 0;
}
}  // namespace
