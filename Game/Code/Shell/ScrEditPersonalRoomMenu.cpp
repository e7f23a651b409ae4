// The personal room editor: loading and unloading the room's assets, the item menus' script
// functions, starting the placement of a chosen item, the counters, the button help and the
// camera moves between the overview and an item.
#include <cstdio>

#include "Assets/AssetManager.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Assets/SceneLights.h"
#include "Assets/StaticWorld.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/Components/PersonalRoomComponent.h"
#include "Game/Code/CustomizeManager.h"
#include "Game/Code/DataDirty.h"
#include "Game/Code/PermanentAssets.h"
#include "Game/Code/PokerHUDObjects.h"
#include "Game/Code/Shell/PersonalRoomEditor.h"
#include "Game/Code/Shell/ShObjPersonalRoom.h"
#include "Particles/ParticleManager.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjCamera.h"
#include "Shell/Code/ShObjControl.h"
#include "Shell/Code/ShObjMenu.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

// Reset to 0 each time the editor's menu is set up with parameters.
u32 g_uCustomTexture = 0;
// Offset of the camera from a chosen item. Only x and z are used; the height comes from the camera
// template.
CVec3f g_vCameraRelativePosition(-150.0f, 0.0f, -120.0f);
// Colour of the light being placed, each part from 0 to 1, unpacked by ChooseItem.
f32 g_LightRed = 1.0f;
f32 g_LightGreen = 1.0f;
f32 g_LightBlue = 1.0f;

namespace {

const u32 kRoomModels = SYSID("CustomRoomModels");
const u32 kRoomWorlds = 0x58200E0E;
const u32 kRoomLightsets = 0x8C41AC71;
const u32 kCameraToItem = 0xD4535411;
const u32 kCameraToOverview = 0x6BD3028C;
const u32 kCameraMorph = 0x3B29977A;
const u32 kBasementWorld = SYSID("BasementRoom");
const u32 kBasementMesh = 0xEB7919B2;
const u32 kExtentsMesh = SYSID("Extents");
const char kCollisionFile[] = "PPR/Basement/BAS2/BAS2Collision.vqd";
const u32 kHelpBrowsing = SYSID("HelpInitial");
const u32 kHelpPlacing = 0xE7EE8B87;
const u32 kHelpPlacingLight = 0x26E56ED3;
const u32 kHelpFreeCamera = 0xA3EF1268;
// Every help panel that gKillPPRButtonHelp hides. A panel left out of this list would stay up when
// another one is shown.
const u32 kHelpPanels[] = {kHelpBrowsing, kHelpPlacing, kHelpPlacingLight, kHelpFreeCamera, SYSID("HelpEditLight")};
const u32 kPokerTables = SYSID("PokerTables");
const u32 kPokerChairs = SYSID("PokerChairs");

// True while the room's assets still have to be loaded: cleared just before loading and set again
// once they are unloaded.
bool g_bReloadPPR = true;
// Static storage, so the counter texts remain valid after the function that hands them to the HUD
// has returned.
char g_sNumItems[32];
char g_sNumLights[32];

CAssetManager& Assets() { return *CAssetManager::s_pGlobalAssetManager; }
CTable& Global() { return *CTable::s_pGlobalTable; }
CShObject* Object(u32 name) { return CShManager::GetShObject(name, false); }

// A missing object is skipped, so callers can pass a lookup's result straight in.
void Send(CShObject* object, u32 type) {
  if (object != nullptr) {
    object->RecvMessage(type, 0, nullptr, nullptr, false);
  }
}

CShObjPersonalRoom* RoomObject(u32 name) {
  CShObject* object = Object(name);
  return object != nullptr ? CShObjPersonalRoom::FromNamedClass(object) : nullptr;
}

// Null passes through, so this can be chained onto a failed object lookup.
CPersonalRoomComponent* RoomOf(CShObjPersonalRoom* object) {
  return object != nullptr ? object->m_pPersonalRoom : nullptr;
}

// The room object params names under "RoomObjectName", or null.
CShObjPersonalRoom* NamedRoomObject(const CTable* params) {
  u32 name = 0;
  return params != nullptr && params->TryToGetSysID(SYSID("RoomObjectName"), name) ? RoomObject(name) : nullptr;
}

// Each named file of a list of the global table; a list that must exist stops the program
// when it is missing.
template <class Load>
void EachFileOf(u32 list, bool mustExist, Load load) {
  // An optional list that is missing counts as empty.
  const CTable* table = Global().GetTable(list, mustExist);
  for (int i = 0; table != nullptr && i < table->m_iNumItems; ++i) {
    const char* file = nullptr;
    // The item's name becomes the asset's id, so an unnamed item is passed over.
    if (table->GetItemByIndex(i)->GetName() != 0 && table->TryToGetStringByIndex(i, file) && file != nullptr) {
      load(file, table->GetItemByIndex(i)->GetName());
    }
  }
}

// Handed to gLoadCustomPlayerModels as its callback, with the same mode that UnloadRoomAssets
// uses.
void ShowLoadingAgain() { CShManager::Get()->EnableLoadingScreen(2); }

void LoadRoomAssets() {
  CShManager* shell = CShManager::Get();
  shell->EnableLoadingScreen(3);
  // The shell's assets and the custom player models are released before the room's are loaded;
  // UnloadRoomAssets brings them back in the opposite direction.
  gUnloadShellAssets();
  gReleaseCustomPlayerModels();
  gSetupTemporaryAssetLoading();
  EachFileOf(kRoomModels, false, [](const char* file, u32 name) {
    Assets().LoadGeometry(file, name, 0, false, SYSID("HeapRwGeometry"));
    if (CModel* model = CPersonalRoomComponent::ModelOf(name)) {
      model->SetAllMeshesTwoSided();
    }
  });
  EachFileOf(kRoomWorlds, true, [](const char* file, u32 name) { Assets().LoadStaticWorld(file, name, 0); });
  Assets().LoadStaticWorld(kCollisionFile, PPR_COLLISION, 0);
  CStaticWorldAsset* basement = Assets().GetStaticWorld(kBasementWorld, false);
  // A failed lookup is recognised by an id other than the one asked for, so the id is compared
  // before the asset is used.
  if (basement->m_Id != kBasementWorld || basement->m_pAsset == nullptr) {
    SysError("Uh ohs, couldn't find the basement for the PPR!\n");
  }
  CRenderManager::s_pRenderManager->SetVisibleWorld(basement);
  EachFileOf(kRoomLightsets, true, [](const char* file, u32 name) { Assets().LoadLightset(file, name, 0); });
  CLightsetAsset* lights = Assets().GetLightset(kBasementWorld);
  // The light set is optional here, unlike the basement world: without one, the current light set
  // stays as it was.
  if (lights != nullptr && lights->m_pAsset != nullptr) {
    CSceneLights::m_pCurrentLightSet = static_cast<CSceneLights*>(lights->m_pAsset);
    CSceneLights::m_pCurrentLightSet->SetShadowCaster();
  }
  shell->DisableLoadingScreen();
}

void UnloadRoomAssets() {
  CShManager* shell = CShManager::Get();
  shell->EnableLoadingScreen(2);
  // Releases by name what LoadRoomAssets loaded from the same list, so the list must not change
  // during the visit.
  EachFileOf(kRoomModels, false, [](const char*, u32 name) { Assets().ReleaseGeometry(name); });
  if (CCustomizeManager::Get()->IsInitialized()) {
    CCustomizeManager::Get()->Exit();
  }
  gUnloadShellAssets();
  // The room's own worlds and light sets too, so that the next visit loads them again.
  CRenderManager::s_pRenderManager->SetVisibleWorld(nullptr);
  // The renderer has already let go of the basement by now, so no world is released while it is
  // still the visible one.
  EachFileOf(kRoomWorlds, false, [](const char*, u32 name) { Assets().ReleaseStaticWorld(name); });
  EachFileOf(kRoomLightsets, false, [](const char*, u32 name) { Assets().ReleaseLightset(name); });
  Assets().ReleaseStaticWorld(PPR_COLLISION);
  gLoadCustomPlayerModels(ShowLoadingAgain);
  gLoadShellAssets();
  // Without this the next visit would skip loading and find the assets gone.
  g_bReloadPPR = true;
}

void ShowBasementMesh(bool shown) {
  CStaticWorldAsset* basement = Assets().GetStaticWorld(kBasementWorld, false);
  CStaticWorld* world = basement->m_Id == kBasementWorld ? static_cast<CStaticWorld*>(basement->m_pAsset) : nullptr;
  if (world != nullptr) {
    shown ? world->ShowMesh(kBasementMesh) : world->HideMesh(kBasementMesh);
  }
}

// The camera runs a copy of the template as its morph, ending any queued one first.
void RunCameraMorph(CShObjCamera& camera, const CTable& morphTemplate) {
  CTable* morph = Global().AddTable(kCameraMorph);
  // The morph table keeps one fixed name and is reused, so entries of the last move are cleared
  // before the template is copied in.
  morph->DeleteAllItems();
  morph->CopyTable(morphTemplate);
  camera.DoMorph(morph, true);
}

int ScrInitEditPersonalRoom(CNamedClass*, CTable*) {
  if (CParticleManager::Get() != nullptr) {
    CParticleManager::Get()->ReleaseEmitters();
  }
  // Coming back from a screen that did not unload the room finds the flag cleared and keeps the
  // loaded assets.
  if (g_bReloadPPR) {
    g_bReloadPPR = false;
    LoadRoomAssets();
  }
  return 1;
}

int ScrExitEditPersonalRoom(CNamedClass*, CTable* params) {
  // Without a room nothing is torn down and no screen change starts.
  CPersonalRoomComponent* room = gGetNamedPersonalRoom(params);
  if (room == nullptr) {
    return 0;
  }
  // Keeping the room has to be asked for: without KeepRoom, the layout goes back to the one saved
  // earlier.
  bool keep = false;
  params->TryToGetBoolean(SYSID("KeepRoom"), keep);
  if (keep) {
    gSetDataDirty(2);
  } else {
    room->RestoreSavedPersonalRoomLayout();
  }
  // The room's geometry goes before the assets that UnloadRoomAssets releases.
  room->DeleteGeometry();
  UnloadRoomAssets();
  Send(Object(SYSID("Menu_Container")), ShMsg().Hide);
  gFocusPPRMenu(0);
  gKillPPRButtonHelp();
  // UnloadRoomAssets turns the loading screen on but does not itself turn it off.
  CShManager::Get()->DisableLoadingScreen();
  u32 screen = 0;
  params->TryToGetSysID(SYSID("BackToScreen"), screen);
  u32 named = 0;
  // BackToScreen may be an alias: when the global table has an id under that name, that id is the
  // screen to return to.
  if (screen != 0 && Global().TryToGetSysID(screen, named)) {
    screen = named;
  }
  CSystem::GetGfxDevice()->ResetUVAnims();
  // The room has been torn down by this point in either case; 0 only says that no screen change
  // was started.
  if (screen == 0) {
    return 0;
  }
  CShManager::Get()->BackwardToShellScreen(screen);
  return 1;
}

int ScrInitEditPersonalRoomMenu(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 1;
  }
  g_uCustomTexture = 0;
  CPersonalRoomComponent* room = gGetNamedPersonalRoom(params);
  if (room == nullptr) {
    return 0;
  }
  // The pieces are built from the layout first, so the view and counters are set up for a complete
  // room.
  room->CreateGeometryFromLayout();
  // Back from the change-room screen the undo point stays the one taken on entering.
  const CShManager* shell = CShManager::Get();
  const bool fromChangeRoom = shell->m_bLastScreenValid && shell->m_eLastScreen == SYSID("ScrChangePersonalRoomMenu");
  bool save = false;
  // This saved layout is what ScrExitEditPersonalRoom restores when the room is not kept.
  if (params->TryToGetBoolean(SYSID("SaveLayout"), save) && save && !fromChangeRoom) {
    room->SavePersonalRoomLayout();
  }
  gInitPPRMenuView(*room);
  return 1;
}

int ScrExitEditPersonalRoomMenu(CNamedClass*, CTable*) {
  if (CCustomizeManager::Get()->IsInitialized()) {
    CCustomizeManager::Get()->Exit();
  }
  return 1;
}

int ScrSelectPersonalRoomItem(CNamedClass*, CTable*) { return 1; }

// The temporary table in the global table, removed on every way out.
class CTemporaryGlobalTable {
 public:
  CTemporaryGlobalTable() : m_pTable(Global().AddUniqueTable()) {}
  // The destructor deletes the table by the unique name it was given. Copying is forbidden, as two
  // owners would both delete it.
  ~CTemporaryGlobalTable() { Global().Delete(m_pTable->GetName()); }
  CTemporaryGlobalTable(const CTemporaryGlobalTable&) = delete;
  CTemporaryGlobalTable& operator=(const CTemporaryGlobalTable&) = delete;
  CTable& operator*() const { return *m_pTable; }

 private:
  CTable* m_pTable;
};

// Starts placing the chosen item, or swaps the table or chair; false on the refusals that
// leave the menu up.
bool ChooseItem(CShObjPersonalRoom* object, CCustomizeOption& option, u32 value, CTable& info) {
  // Fills info with a copy of the value's table; the model kind, model list and placement data
  // below are all read from it.
  const bool valueTable = option.GetType() == OPTION_VALUE && option.GetValueTableCopy(value, info) != 0;
  u32 kind = 0;
  if (valueTable) {
    info.TryToGetSysID(SYSID("MainModel"), kind);
  }
  // Once the limit is reached, every choice except a poker table is refused and the menu stays up.
  if (CPersonalRoomComponent::sNumAddedItems >= CPersonalRoomComponent::kMaxItems && kind != kPokerTables) {
    return false;
  }
  if (!valueTable) {
    return true;
  }
  CTable* models = nullptr;
  if (!info.TryToGetTable(SYSID("ItemModels"), models)) {
    SysMessage("ScrChoosePersonalRoomItem - %s names its models by id: nothing to place\n",
               GetStringFromSysID(value));
    return true;
  }
  CPersonalRoomComponent* room = RoomOf(object);
  if (room == nullptr) {
    return false;
  }
  // A table or chair is exchanged on the spot, with no placement step. Returning false keeps the
  // menu open, so the player can try another.
  if (kind == kPokerTables || kind == kPokerChairs) {
    kind == kPokerTables ? room->SwitchPokerTable(info, value) : room->SwitchPokerChair(info, value);
    return false;
  }
  if (!room->AddItemForPlacement(kind, models, object->m_vPosition, value, info)) {
    return true;
  }
  // The view is switched and the item rendered before the camera moves, because the camera is
  // aimed at the item's render position.
  gShowPPRPlacementView(*room);
  room->RenderInShell();
  MovePersonalPokerRoomCamera(true);
  if (room->m_bItemForPlacementIsLight) {
    // Red is in the top byte and the lowest byte is not used: 0xFF800040 gives red 255 / 255 = 1,
    // green 128 / 255, about 0.5, and blue 0.
    const u32 color = room->m_LightSourceColor;
    g_LightRed = static_cast<f32>((color >> 24) & 0xFF) / 255.0f;
    g_LightGreen = static_cast<f32>((color >> 16) & 0xFF) / 255.0f;
    g_LightBlue = static_cast<f32>((color >> 8) & 0xFF) / 255.0f;
  }
  return true;
}

int ScrChoosePersonalRoomItem(CNamedClass* caller, CTable* params) {
  CShObjMenu* menu = caller != nullptr ? CShObjMenu::CastToCShObjMenu(caller) : nullptr;
  if (menu == nullptr || params == nullptr) {
    return 0;
  }
  CCustomizeManager* manager = CCustomizeManager::Get();
  CCustomizeMenu current;
  CCustomizeOption option;
  if (manager->GetCurrentMenu(current) == 0 || manager->GetOption(current.GetOptionName(), option) == 0) {
    return 0;
  }
  // The menu's items stand in the order of the option's values, so the selection index serves as
  // the value index.
  const u32 value = option.GetValueByIndex(menu->GetSelectionIndex());
  // Lives until this function returns, whichever way ChooseItem ends.
  CTemporaryGlobalTable info;
  if (!ChooseItem(NamedRoomObject(params), option, value, *info)) {
    return 0;
  }
  if (!menu->m_bHidden) {
    Send(menu, ShMsg().Hide);
  }
  return 1;
}

// Acts on the editor's room when there is one; 0 either way.
int OnBasement(void (CPersonalRoomComponent::*action)()) {
  // With no basement room on screen the script call does nothing.
  if (CPersonalRoomComponent* room = gGetBasementPersonalRoom()) {
    (room->*action)();
  }
  return 0;
}

int ToggleDefaultLights(CNamedClass*, CTable*) { return OnBasement(&CPersonalRoomComponent::ToggleDefaultLights); }

int CreateTextures(CNamedClass*, CTable*) {
  CShManager::Get()->ForewardToShellScreen(SYSID("ScrPPRCustomTextures"), 0);
  return 1;
}

int SwapDefault(CNamedClass*, CTable*) { return OnBasement(&CPersonalRoomComponent::SwapToDefaultTextures); }
int SwapCustom(CNamedClass*, CTable*) { return OnBasement(&CPersonalRoomComponent::SwapToLocalCustomTextures); }
int SwapNetwork(CNamedClass*, CTable*) { return OnBasement(&CPersonalRoomComponent::SwapToNetworkCustomTextures); }

int IsPPREmpty(CNamedClass*, CTable*) {
  const CPersonalRoomComponent* room = gGetBasementPersonalRoom();
  // A missing room answers 0, the same as a room with items in it.
  return room != nullptr && room->GetNumPlacedItems() == 0 ? 1 : 0;
}

CScriptFuncEntry s_aFuncScrEditPersonalRoomMenu[] = {
    {"ScrInitEditPersonalRoom", ScrInitEditPersonalRoom},
    {"ScrExitEditPersonalRoom", ScrExitEditPersonalRoom},
    {"ScrInitEditPersonalRoomMenu", ScrInitEditPersonalRoomMenu},
    {"ScrExitEditPersonalRoomMenu", ScrExitEditPersonalRoomMenu},
    {"ScrSelectPersonalRoomItem", ScrSelectPersonalRoomItem},
    {"ScrChoosePersonalRoomItem", ScrChoosePersonalRoomItem},
    {"ScrPadsPersonalRoom", ScrPadsPersonalRoom},
    {"ScrEditPersonalRoomMenuToggleDefaultLights", ToggleDefaultLights},
    {"ScrEditPersonalRoomMenuCreateTextures", CreateTextures},
    {"ScrEditPersonalRoomMenuSwapDefault", SwapDefault},
    {"ScrEditPersonalRoomMenuSwapCustom", SwapCustom},
    {"ScrEditPersonalRoomMenuSwapNetwork", SwapNetwork},
    {"IsPPREmpty", IsPPREmpty},
    {nullptr, nullptr},
};
// Scripts find the functions by the names in the array; its closing null pair marks the end.
CScriptFuncTable s_cFuncScrEditPersonalRoomMenu(s_aFuncScrEditPersonalRoomMenu);

}  // namespace

CPersonalRoomComponent* gGetNamedPersonalRoom(const CTable* params) { return RoomOf(NamedRoomObject(params)); }

// The editor's own room is found by its fixed object name, for callers that have no script
// parameters to name it.
CPersonalRoomComponent* gGetBasementPersonalRoom() { return RoomOf(RoomObject(SYSID("Basement"))); }

CShObjCamera* gGetPPRCamera() {
  CShObject* camera = Object(SYSID("Shell_Camera"));
  return camera != nullptr ? CShObjCamera::FromNamedClass(camera) : nullptr;
}

void gUpdatePPRCounters(const CPersonalRoomComponent& room) {
  std::snprintf(g_sNumItems, sizeof(g_sNumItems), "%i/%i", static_cast<int>(room.GetNumPlacedItems()),
                CPersonalRoomComponent::kMaxItems);
  std::snprintf(g_sNumLights, sizeof(g_sNumLights), "%i/%i", static_cast<int>(room.GetNumOptionalLights()),
                CPersonalRoomComponent::kNumOptionalLights);
  gHUDSetText(Object(SYSID("RoomItems")), g_sNumItems);
  gHUDSetText(Object(SYSID("RoomLights")), g_sNumLights);
}

void gInitPPRMenuView(CPersonalRoomComponent& room) {
  gUpdatePPRCounters(room);
  if (CShObjCamera* camera = gGetPPRCamera()) {
    // The same point is given twice, so the two bounds leave no extent between them.
    camera->SetFreeCamBoundary(CVec3f(0.0f, 90.0f, 0.0f), CVec3f(0.0f, 90.0f, 0.0f));
    // The overview looks from a raised corner position towards the origin.
    camera->Set3DPosition(CVec3f(100.0f, 70.0f, 100.0f));
    camera->m_vTarget = CVec3f(0.0f, 0.0f, 0.0f);
  }
  CStaticWorldAsset* collision = Assets().GetStaticWorld(PPR_COLLISION, false);
  const CStaticWorld* world =
      collision->m_Id == PPR_COLLISION ? static_cast<const CStaticWorld*>(collision->m_pAsset) : nullptr;
  const CMesh* extents = world != nullptr ? world->GetMeshBySysID(kExtentsMesh) : nullptr;
  // Without the collision world or its Extents mesh the room keeps the extents it already had.
  if (extents != nullptr) {
    room.m_vCurrentLowExtents = extents->m_VertexBuffer.m_vecBoundingBoxLow;
    room.m_vCurrentHighExtents = extents->m_VertexBuffer.m_vecBoundingBoxHigh;
  }
}

void gKillPPRButtonHelp() {
  // All panels are hidden without checking which one is up, so this can be called in any state.
  for (u32 panel : kHelpPanels) {
    Send(Object(panel), ShMsg().Hide);
  }
}

void gFocusPPRMenu(u32 menu) {
  // The menu's id travels as the message's integer. Placement and leaving the editor send 0, and
  // browsing sends CustomizeMenu.
  if (CShObject* control = Object(SYSID("PPRControlObject"))) {
    control->RecvMessage(CShObjControl::kFocusChangeMessage, static_cast<int>(menu), nullptr, nullptr, false);
  }
}

void gShowPPRPlacementView(const CPersonalRoomComponent& room) {
  CShObject* container = Object(SYSID("Menu_Container"));
  if (container != nullptr && !container->m_bHidden) {
    Send(container, ShMsg().Hide);
  }
  gFocusPPRMenu(0);
  gKillPPRButtonHelp();
  // The light panel needs both a light in hand and the default lights off; a light placed under
  // the default lights gets the ordinary panel.
  const bool light = room.m_bItemForPlacementIsLight && !room.m_bDefaultLightsOn;
  Send(Object(light ? kHelpPlacingLight : kHelpPlacing), ShMsg().Unhide);
}

void gShowPPRBrowsingView() {
  CShObject* menu = Object(SYSID("CustomizeMenu"));
  // Only the vertical and horizontal list menus are brought back here, undoing the hiding done by
  // ScrChoosePersonalRoomItem; an object of another type under this name is left alone.
  const bool listMenu =
      menu != nullptr && (menu->GetType() == SYSID("CShObjMenuV") || menu->GetType() == SYSID("CShObjMenuH"));
  if (listMenu && menu->m_bHidden) {
    Send(menu, ShMsg().Unhide);
  }
  Send(Object(SYSID("Menu_Container")), ShMsg().Unhide);
  gFocusPPRMenu(SYSID("CustomizeMenu"));
  // Every panel is hidden before the browsing one is shown, so two do not overlap.
  gKillPPRButtonHelp();
  Send(Object(kHelpBrowsing), ShMsg().Unhide);
}

void MovePersonalPokerRoomCamera(bool toItem) {
  CPersonalRoomComponent* room = gGetBasementPersonalRoom();
  // The room must exist even for the move to the overview, which does not read its item position.
  SysAssert(room != nullptr, "Can't find the PPR object, something is seriously wrong.\n");
  CShObjCamera* camera = gGetPPRCamera();
  if (camera == nullptr) {
    return;
  }
  CTable* morphTemplate = Global().GetTable(toItem ? kCameraToItem : kCameraToOverview, false);
  CVec3f position;
  // Without a template or its Position the camera stays put and the basement mesh keeps its state.
  if (morphTemplate == nullptr || !morphTemplate->TryToGetVec3f(SYSID("Position"), position)) {
    return;
  }
  if (toItem) {
    const CVec3f item = room->GetItemRenderPos();
    camera->m_vTarget = item;
    // For an item at x 40 and z 30 the camera goes to x 40 - 150 = -110 and z 30 - 120 = -90, at
    // the template's height.
    position = CVec3f(item.mAxis[0] + g_vCameraRelativePosition.mAxis[0], position.mAxis[1],
                      item.mAxis[2] + g_vCameraRelativePosition.mAxis[2]);
    // Stored in the template because RunCameraMorph copies its destination from there.
    morphTemplate->AddVec3f(SYSID("Position"), position);
  }
  RunCameraMorph(*camera, *morphTemplate);
  // The mesh is hidden for the close view of an item and shown again for the overview.
  ShowBasementMesh(!toItem);
}
