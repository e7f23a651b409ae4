// The personal room editor's screens over a small room: choosing items at the item limit,
// the counters, leaving without keeping, the camera's move to an item, the placement
// controls (stick, cross pad, accept, texture cycle, the stick reminder) and the change-room
// screen's guards and deletion.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Game/Code/Components/PersonalRoomComponent.h"
#include "Game/Code/CustomizeManager.h"
#include "Game/Code/DataDirty.h"
#include "Game/Code/Shell/PersonalRoomEditor.h"
#include "Game/Code/Shell/ScrCustomizeMenu.h"
#include "Game/Code/Shell/ShObjPersonalRoom.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShClassList.h"
#include "Shell/Code/ShObjCamera.h"
#include "Shell/Code/ShObjControl.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShObjString.h"
#include "Shell/Code/ShSound.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/ScriptShell.h"
#include "Support/ShellSounds.h"
#include "System/IO/InputSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "Tests/Game/PersonalRoom/RoomAssetTest.h"
#include "Tools/AssetWriter/WorldWriter.h"

namespace {
using namespace asset_test;

// Calls the personal room editor's script functions by name and checks what they leave in the
// room, the menu, the pad and the global table. The fixture loads a small model, a collision world
// and option tables, then makes the shell objects the tests work on. Placing a lamp follows one
// path: Choose opens an option and picks an entry, the item is moved, a frame is drawn, and Press
// hands a button to the pad function. Much of this state sits in singletons and globals that
// outlive a test, so SetUp resets it and TearDown dismantles it in order.
u32 ID(const char* name) { return CStringToID(name); }
CTable& Global() { return *CTable::s_pGlobalTable; }

// The same number stands as SYSID_1A2B3C4D in the tables below, where MainModel names the geometry
// that SetUp loads under this id. Change both together, or the entries point at a model that was
// not loaded.
const u32 kItems = 0x1A2B3C4D;

// The room's option definitions and the editor's menu: lamps and pictures to place, tables
// to swap, and a value whose models are named by id.
const char kRoomTables[] =
    "TestRoomBlueprint = { pokerTable = table1; defaultLights = true; };\n"
    "TestRoomOptions = {\n"
    "  Lamps = { OptionType = ValueList; Values = {\n"
    "    cubePivot = { MainModel = SYSID_1A2B3C4D; ItemModels = [ cube ]; displayName = \"Lamp\"; isLight = true;\n"
    "                  lightColor = 1075843072; };  // 0x40201000\n"
    "    plainLamp = { MainModel = SYSID_1A2B3C4D; ItemModels = cube; displayName = \"Plain\"; }; }; };\n"
    "  Pictures = { OptionType = ValueList; Values = {\n"
    "    cubePivot = { MainModel = SYSID_1A2B3C4D; ItemModels = [ cube ]; displayName = \"Picture\";\n"
    "                  SYSID_387830C4 = true; }; }; };\n"
    "  Tables = { OptionType = ValueList; Values = {\n"
    "    table2 = { MainModel = PokerTables; ItemModels = [ table2 ]; dealerViewGeom = table2View; }; }; };\n"
    "};\n"
    "TestChangeMenu = { Type = CustomOption; NumOptionsFunc = GetNumPersonalItems;\n"
    "  NumOptionsFuncParams = { RoomObjectName = Basement; }; SYSID_E42C8295 = GetPersonalItemByIndex;\n"
    "  SYSID_FC8EA3A8 = { RoomObjectName = Basement; }; };\n"
    "TestItem = { Type = CShObjWindow; MakeFuncParams = { }; Children = [ { Type = CShObjWindow; } ]; };\n"
    "SYSID_D4535411 = { Time = 0.5; Position = <0, 90, 0>; };\n"
    "SYSID_6BD3028C = { Time = 0.5; Position = <100, 70, 100>; };\n";

// The shell objects made through Make are remembered in m_Objects and deleted in TearDown. The
// menu's entries are not among them; they go when the menu is cleared.
class RoomEditorTest : public CRoomAssetTest {
 protected:
  // The object list and the class table are singletons that another suite in the same program may
  // have set up already, so each is initialised only when it is not yet.
  static void SetUpTestSuite() {
    gTestInstantiateScriptsAndShell();
    if (!CShObjectList::Get()->m_bInitialized) {
      CShObjectList::Get()->Init();
    }
    CShManager::Get()->m_pObjectList = CShObjectList::Get();
    // The shell's own classes, for the menu's items.
    CShClassList& classes = CShManager::Get()->m_cClassTypes;
    // A null table means the class list is still untouched; the guard keeps the base classes from
    // being added twice.
    if (classes.m_pClassTable == nullptr) {
      classes.Init();
      classes.AddClassTable(&g_cShBaseClassTable);
    }
  }

  // The order counts: model, collision world and tables are in place before the room is
  // initialised with their ids, and the shell objects exist before the editor's own init function
  // runs. A failed ASSERT ends SetUp at once, and the test body is then skipped.
  void SetUp() override {
    CRoomAssetTest::SetUp();
    StartTestAudio();
    SModelSource items;
    items.textures = {{"wood.png", Png(0x806040FF)}};
    items.materials = {Material({Stage(0)})};
    // The bone name cubePivot is also the key of the first lamp and of the picture in the tables,
    // so renaming it here means renaming it there.
    items.bones = {{ID("root"), 0, CVec3f(), CQuat()}, {ID("cubePivot"), ID("root"), CVec3f(0, 1, 0), CQuat()}};
    items.meshes = {RoomBox(ID("cube"), CVec3f(-1, 0, -1), CVec3f(1, 2, 1))};
    Write(gEncodeModel(items), "Room/Items.vqd");
    ASSERT_TRUE(Assets().LoadGeometry("Room/Items.vqd", kItems, 0, false, MeshHeap()));
    SWorldSource world;
    world.textures = {{"wall.png", Png(0xC0C0C0FF)}};
    world.materials = {Material({Stage(0)})};
    // The slab's top lies at y -0.01, just under the height 0 at which the tests put their lamps.
    // The Extents box starts at y 0, so the two boxes leave a gap of 0.01 and do not touch.
    world.meshes = {RoomBox(0x9B13FAD5, CVec3f(-400, -10, -400), CVec3f(400, -0.01f, 400)),
                    RoomBox(ID("Extents"), CVec3f(-200, 0, -250), CVec3f(200, 300, 250))};
    Write(gEncodeWorldFile({world}), "Room/Collision.vqd");
    ASSERT_TRUE(Assets().LoadStaticWorld("Room/Collision.vqd", PPR_COLLISION, 0));
    Write(kRoomTables, "Room/Tables.vqs");
    ASSERT_TRUE(CTableTextLoader().LoadFromFile("Room/Tables.vqs", Global(), false));

    CShManager::Get()->m_eShellState = SHELL_PROC_SCREEN;
    CShManager::Get()->m_eCurrentScreen = ID("ScrEditPersonalRoomMenu");
    CTable room;
    // The room gets its blueprint and options as ids, not as tables, so both must already be in
    // the global table under these names.
    room.AddSysID(ID("Blueprint"), ID("TestRoomBlueprint"));
    room.AddSysID(ID("Options"), ID("TestRoomOptions"));
    room.AddSysID(ID("DefaultModel"), kItems);
    m_pRoom = static_cast<CShObjPersonalRoom*>(Make(AllocCShObjPersonalRoom, "Basement"));
    m_pRoom->Init(room);
    ASSERT_NE(m_pRoom->m_pPersonalRoom, nullptr);
    m_pCamera = static_cast<CShObjCamera*>(Make(AllocCShObjCamera, "Shell_Camera"));
    m_pMenu = static_cast<CShObjMenu*>(Make(AllocCShObjMenuV, "CustomizeMenu"));
    // All three templates name the same TestItem, so whichever of them an entry is built from, it
    // is a plain window with one child.
    for (const char* tag : {"SingleTemplate", "SwitchTemplate", "SliderTemplate"}) {
      m_pMenu->m_cTags.AddSysID(ID(tag), ID("TestItem"));
    }
    m_pControl = static_cast<CShObjControl*>(Make(AllocCShObjControl, "PPRControlObject"));
    m_pControl->m_pPad = &Pad();
    // The pad belongs to the input singleton and Press only sets bits, so a button or stick value
    // left by one test would act in the next.
    Pad().m_iLatchedUnmapped = Pad().m_iLatchedMapped = Pad().m_iHeldNowUnmapped = 0;
    Pad().m_fStickX = Pad().m_fStickY = Pad().m_fSubStickX = Pad().m_fSubStickY = 0.0f;
    for (const char* name : {"RoomItems", "RoomLights"}) {
      Make(AllocCShObjString, name);
    }
    for (const char* name : {"Menu_Container", "HelpInitial", "SYSID_E7EE8B87", "SYSID_26E56ED3"}) {
      Make(AllocCShObjWindow, name);
    }
    m_Params.AddSysID(ID("RoomObjectName"), ID("Basement"));
    // The parameters hold only the room's name here. Tests that need an undo point add SaveLayout
    // and call this function a second time.
    ASSERT_EQ(Call("ScrInitEditPersonalRoomMenu", nullptr), 1);
    CPersonalRoomComponent::sNumAddedItems = 0;
    g_uCustomTexture = 0;
    // The controls keep the time of the last turn from test to test: each starts later.
    s_uClock += 1000000;
    CSystem::s_pCSystem->m_iTimeOfFrame = s_uClock;
    // Drops the dirty flags and sounds raised by the set-up, so that what a test reads afterwards
    // comes from its own steps.
    gClearDirtyData();
    TakeShellSounds();
  }

  // Goes from users to what they use: the pending placement, the customize manager, the room's
  // geometry and the menu's entries go first, then the shell objects, then the tables, and the
  // loaded world and model last.
  void TearDown() override {
    if (Room().m_iItemForPlacementGeom != 0) {
      Room().CancelItemPlacement();
    }
    // The manager was given pointers to the blueprint, options and menu tables, so it is closed
    // before those tables are deleted below.
    if (CCustomizeManager::Get()->IsInitialized()) {
      CCustomizeManager::Get()->Exit();
    }
    Room().DeleteGeometry();
    m_pMenu->ClearSelection();
    m_pMenu->ClearAllMenuItems();
    for (CShObject* object : m_Objects) {
      CShObjectList::Get()->DeleteObject(object);
    }
    CShManager::Get()->m_eShellState = SHELL_IDLE;
    // The list covers what any of the tests may have made, so some names can be absent.
    // TestRoomMenu, for one, exists only after OpenMenu, and the first test deletes it itself.
    for (u32 name : {static_cast<u32>(PPR_LAYOUT), static_cast<u32>(PPR_SAVED_LAYOUT), ID("TestRoomBlueprint"), ID("TestRoomOptions"), 0xD4535411u,
                     0x6BD3028Cu, 0x3B29977Au, ID("TestChangeMenu"), ID("TestItem"), ID("TestRoomMenu")}) {
      Global().Delete(name);
    }
    Assets().ReleaseStaticWorld(PPR_COLLISION);
    Assets().ReleaseGeometry(kItems);
    CRoomAssetTest::TearDown();
  }

  // A name starting with SYSID_ is read as the hex number after those six characters:
  // SYSID_E7EE8B87 becomes 0xE7EE8B87, the id a test looks up later. Other names are hashed by
  // CStringToID. The object is recorded for deletion in TearDown.
  CShObject* Make(CShObjectList::Allocator alloc, const char* name) {
    const u32 id = std::string(name).rfind("SYSID_", 0) == 0 ? std::stoul(name + 6, nullptr, 16) : ID(name);
    CShObject* object = CShObjectList::Get()->NewObject(alloc, id);
    m_Objects.push_back(object);
    return object;
  }
  static CPad& Pad() { return CInputSys::Get()->m_aPads[0]; }
  CPersonalRoomComponent& Room() const { return *m_pRoom->m_pPersonalRoom; }

  // Passes the fixture's own m_Params by address, so a flag such as KeepRoom stays in force for
  // the later calls of the same test unless it is set again.
  int Call(const char* name, CNamedClass* caller) {
    return CScriptFunctions::g_pScriptFunctions->CallFunction(ID(name), caller, &m_Params, false, false);
  }
  // Binds the room's options with the editor's menu on that option.
  void OpenMenu(const char* option) {
    CTable* menu = Global().AddTable(ID("TestRoomMenu"));
    menu->AddSysID(ID("Type"), ID("Option"));
    menu->AddSysID(ID("Option"), ID(option));
    CCustomizeManager* manager = CCustomizeManager::Get();
    // Each Choose comes through here, so the manager is often still open from the last one; it is
    // closed before it is initialised with the new menu.
    if (manager->IsInitialized()) {
      manager->Exit();
    }
    manager->Init(Global().GetTable(ID("TestRoomBlueprint"), true), Global().GetTable(ID("TestRoomOptions"), true),
                  menu);
  }
  // Chooses entry index of the option's menu.
  int Choose(const char* option, int index) {
    OpenMenu(option);
    // Index + 1 entries are just enough for the chosen one to exist: index 1 makes two entries and
    // selects the last.
    Entries(index + 1);
    m_pMenu->SelectItemByIndex(index);
    return Call("ScrChoosePersonalRoomItem", m_pMenu);
  }
  // The item menu with that many entries.
  void Entries(int count) {
    // The selection is dropped before the entries go, so the menu does not keep one selected that
    // is no longer there.
    m_pMenu->ClearSelection();
    m_pMenu->ClearAllMenuItems();
    for (int i = 0; i < count; ++i) {
      // The entries have id 0 and are not added to m_Objects, so clearing the menu is the only
      // clean-up they get here.
      CShObject* entry = CShObjectList::Get()->NewObject(AllocCShObjWindow, 0);
      entry->m_bFocusable = 1;
      m_pMenu->AddChildObject(entry);
    }
  }
  // A lamp placed at x on the floor and accepted.
  void PlaceLampAt(f32 x) {
    // An ASSERT in a helper leaves only the helper, and the calling test carries on. This is why
    // tests that place several lamps check the number of placed items afterwards or depend on it
    // in a later check.
    ASSERT_EQ(Choose("Lamps", 0), 1);
    Room().SetPlacementPos(CVec3f(x, 0, 0));
    // A frame is drawn between moving the item and pressing A, as in the other tests that press A
    // while placing. Keep this step when adding a test that accepts an item.
    Room().RenderInShell();
    Press(PAD_A);
    // An id of 0 means that nothing is being placed, so this tells an accepted lamp from a refused
    // one.
    ASSERT_EQ(Room().m_iItemForPlacementGeom, 0u) << "accepted at " << x;
  }
  // Sets the bit in the unmapped latch only and does not clear it; taking the press is up to the
  // pad function. The mapped latch, which the change-room test also needs, has to be set by hand.
  int Press(EPadButton button) {
    Pad().m_iLatchedUnmapped |= PadBit(button);
    return Call("ScrPadsPersonalRoom", m_pControl);
  }
  // Asks the string object to work out its text now, so a counter is read at its current value. A
  // null text becomes an empty string, since a std::string must not be built from null.
  static std::string Text(const char* name) {
    const char* text = static_cast<CShObjString*>(CShManager::GetShObject(ID(name), false))->UpdateDisplayText();
    return text != nullptr ? text : "";
  }

  // Static, because gtest makes a new fixture for each test while the times kept by the controls
  // live on. SetUp moves it on by 1000000, far more than the 551 that a test adds at most.
  static u32 s_uClock;
  CShObjPersonalRoom* m_pRoom = nullptr;
  CShObjCamera* m_pCamera = nullptr;
  CShObjMenu* m_pMenu = nullptr;
  CShObjControl* m_pControl = nullptr;
  std::vector<CShObject*> m_Objects;
  // Starts empty in each test, as the fixture is new, so flags added by one test do not reach
  // another.
  CTable m_Params;
};

u32 RoomEditorTest::s_uClock = 0;

// With the item count at its limit a lamp is refused, while a table still replaces the blueprint's
// table1, though both calls return 0. The count of global tables is taken before the first menu is
// opened; once the test deletes its own TestRoomMenu, the count must be back where it was, or the
// code under test left a table behind.
TEST_F(RoomEditorTest, AtTheItemLimitOnlyATableSwapsAndNoTemporaryTableStays) {
  const int globals = Global().m_iNumItems;
  CPersonalRoomComponent::sNumAddedItems = CPersonalRoomComponent::kMaxItems;
  EXPECT_EQ(Choose("Lamps", 0), 0);
  EXPECT_EQ(Room().m_iItemForPlacementGeom, 0u);
  EXPECT_EQ(Choose("Tables", 0), 0);
  EXPECT_EQ(Global().GetTable(ID("TestRoomBlueprint"), true)->GetSysID(ID("pokerTable"), true), ID("table2"));
  CPersonalRoomComponent::sNumAddedItems = 0;
  // Entry 1 is plainLamp, whose ItemModels is a single id where cubePivot has a list. The call
  // returns 1 like a real placement, so the geometry id has to be checked as well.
  EXPECT_EQ(Choose("Lamps", 1), 1) << "models named by id: nothing placed, the menu goes";
  EXPECT_EQ(Room().m_iItemForPlacementGeom, 0u);
  EXPECT_TRUE(m_pMenu->m_bHidden);
  Global().Delete(ID("TestRoomMenu"));
  EXPECT_EQ(Global().m_iNumItems, globals);
}

// The camera table starts at <0, 90, 0>. Choosing the lamp rewrites x and z from the item's
// position and leaves the height: an item at x 0, z 0 would give <-150, 90, -120>.
TEST_F(RoomEditorTest, ALampStartsWithTheCameraAtItsOffsetAndTheCountersCountIt) {
  ASSERT_EQ(Choose("Lamps", 0), 1);
  ASSERT_NE(Room().m_iItemForPlacementGeom, 0u);
  const CVec3f item = Room().GetItemRenderPos();
  CVec3f position;
  ASSERT_TRUE(Global().GetTable(0xD4535411, true)->TryToGetVec3f(ID("Position"), position));
  EXPECT_FLOAT_EQ(position.mAxis[0], item.mAxis[0] - 150.0f);
  EXPECT_FLOAT_EQ(position.mAxis[1], 90.0f);
  EXPECT_FLOAT_EQ(position.mAxis[2], item.mAxis[2] - 120.0f);
  // The table's lightColor 1075843072 is 0x40201000. Its top three bytes are red, green and blue:
  // 64/255 is about 0.251, 32/255 about 0.125 and 16/255 about 0.063.
  EXPECT_NEAR(g_LightRed, 0x40 / 255.0f, 1e-6f);
  EXPECT_NEAR(g_LightGreen, 0x20 / 255.0f, 1e-6f);
  EXPECT_NEAR(g_LightBlue, 0x10 / 255.0f, 1e-6f);
  EXPECT_FALSE(CShManager::GetShObject(0xE7EE8B87, false)->m_bHidden) << "the placing help";
  EXPECT_TRUE(CShManager::GetShObject(ID("Menu_Container"), false)->m_bHidden);
  Room().RenderInShell();
  EXPECT_EQ(Press(PAD_A), 1);
  // The one lamp raises both counters because its entry sets isLight.
  EXPECT_EQ(Text("RoomItems"), "1/20");
  EXPECT_EQ(Text("RoomLights"), "1/4");
  EXPECT_FALSE(CShManager::GetShObject(ID("HelpInitial"), false)->m_bHidden);
}

// The second init call, with SaveLayout set, records the room while it is still empty. Leaving
// without KeepRoom therefore takes the three lamps back to 0, and leaving with it keeps the one
// lamp placed after that.
TEST_F(RoomEditorTest, LeavingWithoutKeepingRestoresTheLayoutOfTheMenusStart) {
  m_Params.AddBoolean(ID("SaveLayout"), true);
  ASSERT_EQ(Call("ScrInitEditPersonalRoomMenu", nullptr), 1);
  for (f32 x : {-100.0f, 0.0f, 100.0f}) {
    PlaceLampAt(x);
  }
  ASSERT_EQ(Room().GetNumPlacedItems(), 3u);
  Global().AddTable(ID("ShellWorlds"));
  Global().AddTable(ID("ShellLightSets"));
  EXPECT_EQ(Call("ScrExitEditPersonalRoom", nullptr), 0) << "no screen to go back to";
  EXPECT_EQ(Room().GetNumPlacedItems(), 0u);
  // SetUp cleared the dirty flags, so this bit shows whether leaving marked the room as changed:
  // not when the layout is put back, but when it is kept.
  EXPECT_EQ(gIsDataDirty() & 0x02, 0u);
  PlaceLampAt(0.0f);
  m_Params.AddBoolean(ID("KeepRoom"), true);
  m_Params.AddSysID(ID("BackToScreen"), ID("ScrPlayerInfo"));
  EXPECT_EQ(Call("ScrExitEditPersonalRoom", nullptr), 1);
  EXPECT_EQ(Room().GetNumPlacedItems(), 1u);
  EXPECT_EQ(gIsDataDirty() & 0x02, 0x02u);
}

// Coming back from the change-room screen keeps the undo point taken on entering the editor;
// from any other screen the menu's start is the new one.
TEST_F(RoomEditorTest, BackFromTheChangeRoomScreenTheUndoPointStays) {
  m_Params.AddBoolean(ID("SaveLayout"), true);
  CShManager* shell = CShManager::Get();
  shell->m_bLastScreenValid = true;
  struct {
    const char* from;
    int saved;
  } cases[] = {{"ScrChangePersonalRoomMenu", 0}, {"ScrPlayerInfo", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    // With no last screen named, the first init call takes its undo point from the empty room,
    // before the lamp is placed.
    shell->m_eLastScreen = 0;
    ASSERT_EQ(Call("ScrInitEditPersonalRoomMenu", nullptr), 1);
    PlaceLampAt(-100.0f);
    // The screen that comes back builds the room anew.
    Room().DeleteGeometry();
    shell->m_eLastScreen = ID(c.from);
    ASSERT_EQ(Call("ScrInitEditPersonalRoomMenu", nullptr), 1);
    const CTable* saved = Global().GetTable(PPR_SAVED_LAYOUT, false);
    // The result tells which undo point is held: 0 is the one from the empty room, 1 a new one
    // that includes the lamp. A missing table counts as 0 too.
    EXPECT_EQ(saved != nullptr ? saved->m_iNumItems : 0, c.saved);
    // The next case must begin with an empty room, because its lamp goes to the same spot at x
    // -100 and it expects exactly one saved entry.
    Global().Delete(PPR_SAVED_LAYOUT);
    Room().RestoreSavedPersonalRoomLayout();
  }
  // The shell manager outlives the test, so its record of the last screen is put back.
  shell->m_bLastScreenValid = false;
  shell->m_eLastScreen = 0;
}

// A stick value of 5 is still inside the dead zone, and 6 moves the item by 8 units against the
// camera's right vector. The cross pad turns a lamp by 5 degrees, and the next turn needs more
// than 100 clock units: after the turn at 50, 150 is too early (100 passed) and 151 turns it to 10
// degrees.
TEST_F(RoomEditorTest, TheStickMovesPastItsDeadZoneAndTheCrossPadTurnsAtItsPace) {
  ASSERT_EQ(Choose("Lamps", 0), 1);
  const CVec3f start = Room().GetPlacementPos();
  const CVec3f right = m_pCamera->GetRight();
  Pad().m_fStickX = 5.0f;
  EXPECT_EQ(Call("ScrPadsPersonalRoom", m_pControl), 1);
  EXPECT_FLOAT_EQ(Room().GetPlacementPos().mAxis[0], start.mAxis[0]);
  Pad().m_fStickX = 6.0f;
  Call("ScrPadsPersonalRoom", m_pControl);
  EXPECT_NEAR(Room().GetPlacementPos().mAxis[0], start.mAxis[0] - 8.0f * right.mAxis[0], 1e-3f);
  EXPECT_NEAR(Room().GetPlacementPos().mAxis[2], start.mAxis[2] - 8.0f * right.mAxis[2], 1e-3f);
  Pad().m_fStickX = 0.0f;

  Pad().m_iHeldNowUnmapped = PadBit(PAD_D_LEFT);
  const struct {
    u32 at;
    f32 angle;
  } kSteps[] = {{50, 5.0f}, {100, 5.0f}, {150, 5.0f}, {151, 10.0f}};
  for (const auto& step : kSteps) {
    CSystem::s_pCSystem->m_iTimeOfFrame = s_uClock + step.at;
    Call("ScrPadsPersonalRoom", m_pControl);
    EXPECT_FLOAT_EQ(Room().GetPlacementAngle(), step.angle) << step.at;
  }
  Pad().m_iHeldNowUnmapped = 0;
}

// The picture turns by 90 degrees at a time and waits longer than a lamp. After the turn at 300,
// 500 is too early with 200 passed, while 551 is 251 later and brings it to 180.
TEST_F(RoomEditorTest, AWallItemTurnsAQuarterAtMostEveryQuarterSecondEitherWay) {
  ASSERT_EQ(Choose("Pictures", 0), 1);
  Pad().m_iHeldNowUnmapped = PadBit(PAD_D_RIGHT);
  const struct {
    u32 at;
    f32 angle;
  } kSteps[] = {{300, 90.0f}, {500, 90.0f}, {551, 180.0f}};
  for (const auto& step : kSteps) {
    CSystem::s_pCSystem->m_iTimeOfFrame = s_uClock + step.at;
    Call("ScrPadsPersonalRoom", m_pControl);
    EXPECT_FLOAT_EQ(Room().GetPlacementAngle(), step.angle) << step.at;
  }
  Pad().m_iHeldNowUnmapped = 0;
}

// A refused press still returns 1 and is removed from the latch, but the geometry id stays set.
// The test ends in mid-placement, and TearDown cancels it.
TEST_F(RoomEditorTest, AOnABadPlaceIsTakenAndPlacingGoesOn) {
  PlaceLampAt(0.0f);
  ASSERT_EQ(Choose("Lamps", 0), 1);
  Room().SetPlacementPos(CVec3f(0, 0, 0));  // on the first lamp
  Room().RenderInShell();
  EXPECT_EQ(Press(PAD_A), 1);
  EXPECT_EQ(Pad().m_iLatchedUnmapped & PadBit(PAD_A), 0u);
  EXPECT_NE(Room().m_iItemForPlacementGeom, 0u);
}

// Five presses step through five textures in a fixed order and the sixth returns to the item's
// own, with the global back at 0. The seventh selects a custom texture again, so that the check
// after B shows that cancelling resets it.
TEST_F(RoomEditorTest, TheTextureCycleReturnsToTheDefaultAndEndsWithThePlacement) {
  ASSERT_EQ(Choose("Lamps", 0), 1);
  const u32 expected[] = {0x0912A09B, 0x38FABA06, 0x9E8DB1B2, 0x5B2A8F3C, 0xFD5D8488};
  for (u32 texture : expected) {
    Press(PAD_BLACK);
    EXPECT_EQ(Room().m_ItemForPlacementCurrentTexture, texture);
  }
  Press(PAD_BLACK);
  EXPECT_EQ(g_uCustomTexture, 0u);
  EXPECT_EQ(Room().m_ItemForPlacementCurrentTexture, Room().m_ItemForPlacementDefaultTexture);
  Press(PAD_BLACK);
  Press(PAD_B);
  EXPECT_EQ(g_uCustomTexture, 0u);
  EXPECT_EQ(Room().m_iItemForPlacementGeom, 0u);
}

TEST_F(RoomEditorTest, TheChangeScreenRefusesAOnAnEmptyRoomAndDeletesOnlyWhenNotPlacing) {
  CShManager::Get()->m_eCurrentScreen = ID("ScrChangePersonalRoomMenu");
  Pad().m_iLatchedUnmapped |= PadBit(PAD_A);
  // Both latches get the press because the check below demands that both are cleared; with one
  // left set, a menu could still act on the button.
  Pad().m_iLatchedMapped |= PadBit(PAD_A);
  Call("ScrPadsChangePersonalRoom", m_pControl);
  EXPECT_EQ((Pad().m_iLatchedUnmapped | Pad().m_iLatchedMapped) & PadBit(PAD_A), 0u) << "the menus never see it";
  EXPECT_EQ(TakeShellSounds(), std::vector<u32>{ShInterfaceSoundID("MenuError")});
  // The function gets a copy of the parameters, so anything it writes stays out of m_Params. For
  // an empty room it must return 0 and add no Value.
  CTable count;
  count.CopyTable(m_Params);
  EXPECT_EQ(CScriptFunctions::g_pScriptFunctions->CallFunction(ID("GetNumPersonalItems"), nullptr, &count, false,
                                                               false),
            0);
  EXPECT_EQ(count.GetItemByName(ID("Value")), nullptr);

  for (f32 x : {-100.0f, 0.0f, 100.0f}) {
    PlaceLampAt(x);
  }
  CCustomizeManager* manager = CCustomizeManager::Get();
  // No check is needed before closing: the PlaceLampAt calls above have left the manager open.
  manager->Exit();
  manager->Init(Global().GetTable(ID("TestRoomBlueprint"), true), Global().GetTable(ID("TestRoomOptions"), true),
                Global().GetTable(ID("TestChangeMenu"), true));
  m_pMenu->ClearSelection();
  m_pMenu->ClearAllMenuItems();
  // Builds the entries from TestChangeMenu, whose count comes from GetNumPersonalItems, so the
  // three lamps give entries 0 to 2.
  PopulateCustomizeMenuItems(m_pMenu);
  TakeShellSounds();
  m_pMenu->SelectItemByIndex(0);
  ASSERT_EQ(Call("ScrChoosePersonalRoomItemForChange", m_pMenu), 1);  // entry 0 picked up
  Pad().m_iLatchedUnmapped |= PadBit(PAD_Y);
  Call("ScrPadsChangePersonalRoom", m_pControl);
  // The item picked up still counts as placed, so three remain while it is being moved.
  EXPECT_EQ(Room().GetNumPlacedItems(), 3u);
  EXPECT_TRUE(TakeShellSounds().empty()) << "nothing deleted while placing";
  Press(PAD_B);
  TakeShellSounds();
  const struct {
    int deleted;
    int selected;
  } kDeletes[] = {{2, 1}, {0, 0}};
  // Deleting the last of three entries, 2, moves the selection back to 1. Deleting 0 of the
  // remaining two keeps it at 0, now on the entry that moved up. Three lamps less two leaves one.
  for (const auto& d : kDeletes) {
    SCOPED_TRACE(d.deleted);
    m_pMenu->SelectItemByIndex(d.deleted);
    Pad().m_iLatchedUnmapped |= PadBit(PAD_Y);
    Call("ScrPadsChangePersonalRoom", m_pControl);
    EXPECT_EQ(m_pMenu->GetSelectionIndex(), d.selected);
    EXPECT_EQ(TakeShellSounds(), std::vector<u32>{ShInterfaceSoundID("MenuSelect")});
  }
  EXPECT_EQ(Room().GetNumPlacedItems(), 1u);
  EXPECT_EQ(Text("RoomItems"), "1/20");
  EXPECT_EQ(m_pMenu->GetChildByIndex(1), nullptr) << "one entry left";
}

// A highlighted entry shows its item red in the room; losing the focus gives it its own colour.
TEST_F(RoomEditorTest, TheHighlightedItemIsTintedRedUntilItLosesTheFocus) {
  PlaceLampAt(-100.0f);
  PlaceLampAt(100.0f);
  // The entries are bare windows, so what ties entry 1 to the second lamp is its index.
  Entries(2);
  m_pMenu->SelectItemByIndex(1);
  // Placed items are found by display name and number, so the second lamp is "Lamp 2". The
  // reference is taken once and read again after each step.
  const CMesh& mesh = *CPersonalRoomComponent::ModelOf(ID("Lamp 2"))->GetMesh(0);
  const struct {
    bool select;
    bool tinted;
  } kSteps[] = {{true, true}, {false, false}};
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.select);
    m_Params.AddBoolean(ID("Select"), step.select);
    EXPECT_EQ(Call("ScrSelectPersonalRoomItemForChange", m_pMenu), 1);
    EXPECT_EQ(mesh.m_bUseColorOverride != 0, step.tinted);
    if (step.tinted) {
      // The first argument of gColor4 is the alpha, followed by red, green and blue.
      EXPECT_EQ(mesh.m_ColorOverride.m_uRGBA, gColor4(255, 255, 0, 0).m_uRGBA) << "opaque red";
    }
  }
  EXPECT_FALSE(CPersonalRoomComponent::ModelOf(ID("Lamp 1"))->GetMesh(0)->m_bUseColorOverride) << "only entry 1";
}

TEST_F(RoomEditorTest, TheRoomsAssetsLoadOnceAVisitAndAMissingBasementStops) {
  SWorldSource basement;
  basement.textures = {{"wall.png", Png(0xC0C0C0FF)}};
  basement.materials = {Material({Stage(0)})};
  basement.meshes = {RoomBox(ID("floor"), CVec3f(-10, -1, -10), CVec3f(10, 0, 10))};
  Write(gEncodeWorldFile({basement}), "Room/Basement.vqd");
  CTable* worlds = Global().AddTable(0x58200E0E);
  Global().AddTable(0x8C41AC71);
  Global().AddTable(ID("ShellWorlds"));
  Global().AddTable(ID("ShellLightSets"));
  // In this style gtest runs the test binary again for the child process instead of only forking,
  // so SetUp runs there too and the shell's threads are not caught half way.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(Call("ScrInitEditPersonalRoom", nullptr), "Uh ohs, couldn't find the basement for the PPR!");
  worlds->AddString(ID("BasementRoom"), "Room/Basement.vqd");
  EXPECT_EQ(Call("ScrInitEditPersonalRoom", nullptr), 1);
  EXPECT_NE(Assets().GetStaticWorld(ID("BasementRoom"), false)->m_pAsset, nullptr);
  // The world is released behind the editor's back. If the next init call loaded it again the slot
  // would have an id; it stays 0, so the call did no loading.
  Assets().ReleaseStaticWorld(ID("BasementRoom"));
  EXPECT_EQ(Call("ScrInitEditPersonalRoom", nullptr), 1) << "loaded already this visit";
  EXPECT_EQ(Assets().GetStaticWorld(ID("BasementRoom"), false)->m_Id, 0u);
  m_Params.AddBoolean(ID("KeepRoom"), true);
  // Leaving the editor ends the visit, and the init call after it loads the basement again.
  Call("ScrExitEditPersonalRoom", nullptr);
  EXPECT_EQ(Call("ScrInitEditPersonalRoom", nullptr), 1);
  EXPECT_NE(Assets().GetStaticWorld(ID("BasementRoom"), false)->m_pAsset, nullptr) << "loaded for the next visit";
  // The render manager outlives the test, so it is told to show no world before this one is
  // released.
  CRenderManager::s_pRenderManager->SetVisibleWorld(nullptr);
  Assets().ReleaseStaticWorld(ID("BasementRoom"));
  // These four tables are not in TearDown's list, so the test deletes them itself.
  for (u32 name : {0x58200E0Eu, 0x8C41AC71u, ID("ShellWorlds"), ID("ShellLightSets")}) {
    Global().Delete(name);
  }
}

}  // namespace
