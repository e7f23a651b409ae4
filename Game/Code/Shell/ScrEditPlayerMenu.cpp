/*
 * Script hooks that let the shell dress, turn, light and preview the custom player, along with a
 * few screen launchers and tests. Scripts reach them by name through the function table near the
 * end, and they find the player and the card protector by looking up shell objects by name.
 * Entering from ScrPlayerInfo copies the customisation manager's blueprint and the career name
 * aside, and leaving without KeepPlayer puts both back, so the save has to come before the
 * restore. The player and the protector take turns on view, and whichever one is on view receives
 * the pad's turning. Two flags shared by the music functions remember whether a pause is in force
 * and whether music has to start again afterwards.
 */
#include "Game/Code/Shell/ScrEditPlayerMenu.h"

#include <cstdio>
#include <initializer_list>

#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Audio/Music.h"
#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/UnlockableTypes.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/CustomizeManager.h"
#include "Game/Code/DataDirty.h"
#include "Game/Code/GeometryLists.h"
#include "Game/Code/Globals.h"
#include "Game/Code/Shell/ShObjElement3D.h"
#include "Game/Code/Shell/ShObjPokerPlayer.h"
#include "Game/Code/Unlockables.h"
#include "Math/Random.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjCamera.h"
#include "Shell/Code/ShObjControl.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "System/IO/Pad.h"
#include "System/KYVGfx/AnimController.h"
#include "System/KYVGfx/GObject.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/LightManager.h"
#include "System/OS/System.h"
#include "Table/Table.h"

namespace {
const u32 kCustomPlayer = SYSID("Custom_Player");
const u32 kCardProtector = SYSID("CardProtector_ShellObject");
const u32 kSavedBlueprint = SYSID("SavedCustomPlayerBlueprint");
// Key under which a card protector's unlockable table holds the id of its geometry.
const u32 kProtectorGeometryKey = 0x84B4DA13;
const u32 kProtectorAnim = 0x04DC2B7B;
// Degrees added or taken off per call of a pad function while a turn button is held.
const f32 kTurnStep = 3.0f;
// Two degrees in radians, the change of a light angle per call.
const f32 kLightStep = 0.034906585f;
const f32 kDegreesToFov = 0.017454689f;

// Career name as it was at the last gSaveCustomPlayerBlueprint; gRestoreSavedCustomPlayerBlueprint
// writes it back.
char gSavedUserName[64];
// True from gTemporarilyPauseMusic until gRestorePausedMusic, so repeated calls of either one do
// nothing.
bool gMusicPauseState = false;
// Whether music was playing when the pause began; it has a meaning only while gMusicPauseState is
// true.
bool gMusicPausePlayingState = false;

CTable* Global() { return CTable::s_pGlobalTable; }

// The result of the lookup is dropped: the pointer starts as null, and callers test for null to
// learn that there is no such table.
CTable* GlobalTable(u32 name) {
  CTable* table = nullptr;
  Global()->TryToGetTable(name, table);
  return table;
}

CShObject* Object(u32 name) { return CShManager::GetShObject(name, false); }

CShObjPokerPlayer* CustomPlayer() {
  CShObject* object = Object(kCustomPlayer);
  return object != nullptr ? CShObjPokerPlayer::FromNamedClass(object) : nullptr;
}

CShObjElement3D* Protector() {
  CShObject* object = Object(kCardProtector);
  return object != nullptr ? CShObjElement3D::FromNamedClass(object) : nullptr;
}

void Send(CShObject* object, u32 message) { object->RecvMessage(message, 0, nullptr, nullptr, false); }

// Sets the pause and hidden flags of the scene object directly, without a shell message, so the
// shell object's own m_bHidden is not touched here. m_pCompObj has to be non-null and is read
// again on each call, so after Dress the flags go to whichever object the player then holds.
void SetSceneObjectShown(CShObjPokerPlayer& player, bool shown) {
  player.m_pCompObj->m_bIsPause = shown ? 0 : 1;
  player.m_pCompObj->m_bIsHidden = shown ? 0 : 1;
}

// Hands the pad input on to the registered WaitForAutosavePadsFunc. The pad functions here end
// with it and return its result, so their own handling comes on top of the usual one.
int DefaultPads(CNamedClass* caller, CTable* params) {
  return CScriptFunctions::g_pScriptFunctions->CallFunction(SYSID("WaitForAutosavePadsFunc"), caller, params, false,
                                                            false);
}

// Reads the pad that belongs to the calling control, so the caller has to be a CShObjControl.
u32 HeldButtons(CNamedClass* caller) {
  return CInputSys::Get()->m_aPads[CShObjControl::FromNamedClass(caller)->PadIndex()].m_iHeldNowUnmapped;
}

// The turn of one call from the held buttons: +3, -3 or 0 degrees.
f32 TurnStep(u32 held) {
  // The button pair depends on the platform: START and BACK on the Wii, L and R elsewhere. With
  // both held the positive direction wins, because it is tested first.
  const bool wii = g_cEngineConfig.m_eEffectivePlatform == MAJOR_PLATFORM_WII;
  const u32 positive = PadBit(wii ? PAD_START : PAD_L), negative = PadBit(wii ? PAD_BACK : PAD_R);
  if ((held & positive) != 0) {
    return kTurnStep;
  }
  return (held & negative) != 0 ? -kTurnStep : 0.0f;
}

// Keeps an angle in the range 0 to 360 by a single wrap, which is enough while the angle starts in
// that range and the step is small. For example 358 + 3 = 361 becomes 1, and 1 - 3 = -2 becomes
// 358.
f32 Turned(f32 angle, f32 step) {
  angle += step;
  if (angle >= 360.0f) {
    angle -= 360.0f;
  } else if (angle < 0.0f) {
    angle += 360.0f;
  }
  return angle;
}

// The light of the current light set that a lighting menu aims, or null.
CLight* AimedLight() {
  CCustomizeManager& manager = *CCustomizeManager::Get();
  CCustomizeMenu menu;
  // The order of the tests matters: the current menu is asked for only once the manager is known
  // to be initialised.
  if (!manager.IsInitialized() || manager.GetCurrentMenu(menu) == 0 || CLightManager::gs_pCurrentLightSet == nullptr) {
    return nullptr;
  }
  const u32 name = menu.GetName();
  // Either the light's own menu or its on/off menu selects the light, so aiming goes on working in
  // both.
  const u32 lights[3][2] = {{SYSID("Light_1_Menu"), SYSID("Light1_OnOff_Menu")},
                            {SYSID("Light_2_Menu"), SYSID("Light2_OnOff_Menu")},
                            {SYSID("Light_3_Menu"), SYSID("Light3_OnOff_Menu")}};
  for (int i = 0; i < 3; ++i) {
    if (name == lights[i][0] || name == lights[i][1]) {
      // The lights of the menus start at index 1 of the set: Light_1_Menu gives m_aLights[1] and
      // Light_3_Menu gives m_aLights[3]. Index 0 is never returned.
      return &CLightManager::gs_pCurrentLightSet->m_aLights[i + 1];
    }
  }
  return nullptr;
}

// Shows the card protector of that id on the protector object; false when its geometry is
// not loaded or the id names no protector.
bool ShowProtector(CShObjElement3D& protector, u32 id) {
  CUnlockable item;
  if (!CUnlockablesManager::Get().GetUnlockable(id, item, eUNLOCKABLE_CARD_PROTECTORS)) {
    return false;
  }
  const u32 geometryId = item.m_pUnlockableTable->GetSysID(kProtectorGeometryKey, false);
  CGeometryAsset* geometry = CAssetManager::s_pGlobalAssetManager->GetGeometry(geometryId, false);
  CModel* model = static_cast<CModel*>(geometry->m_pAsset);
  // An asset whose id differs from the requested one counts as not loaded. The tests up to here
  // change nothing on the protector, so after a false result it still shows what it showed before.
  if (geometry->m_Id != geometryId || model == nullptr || protector.m_pModel == nullptr) {
    return false;
  }
  model->SetArticulated(true);
  protector.m_pModel->Init(geometry);
  protector.m_pModel->RestoreOriginalTextures();
  if (protector.m_bHidden) {
    Send(&protector, ShMsg().Unhide);
  }
  Send(&protector, ShMsg().RecvFocus);
  // The controller is made on first use and then kept; later protectors attach their model to the
  // same one.
  if (protector.m_pAnim == nullptr) {
    protector.m_pAnim = new CAnimController;
  }
  protector.m_pAnim->AttachToObject(model);
  protector.m_pAnim->PlayAnimation(kProtectorAnim, 0.0f, LOOPING_CYCLE);
  // A newly shown protector starts from the front, whatever angle the pad had given the previous
  // one.
  protector.m_fAngle = 0.0f;
  return true;
}

// Sends nothing when the protector is already hidden. Focus is taken away before the hiding, the
// reverse of the order in ShowProtector.
void HideProtector(CShObjElement3D& protector) {
  if (!protector.m_bHidden) {
    Send(&protector, ShMsg().LoseFocus);
    Send(&protector, ShMsg().Hide);
  }
}

int ScrInitEditPlayerMenu(CNamedClass*, CTable*) {
  const CShManager& shell = *CShManager::Get();
  // The copy is made only when coming from ScrPlayerInfo. Coming back from another screen keeps
  // the earlier copy, so that leaving without keeping undoes the whole editing session and not
  // just the part since the last screen change.
  if (shell.m_eLastScreen != 0 && shell.m_eLastScreen == SYSID("ScrPlayerInfo")) {
    gSaveCustomPlayerBlueprint();
  }
  gSetEditPlayerHelp(0);
  return 1;
}

int ScrExitEditPlayerMenu(CNamedClass*, CTable*) {
  // Exit is called only on an initialised manager, so this hook can run when nothing was bound.
  if (CCustomizeManager::Get()->IsInitialized()) {
    CCustomizeManager::Get()->Exit();
  }
  return 1;
}

// Dresses the player again from the manager's current blueprint and returns 0 when there is no
// player or scene object. The face-map screen calls this by its script name after binding the
// manager to its own blueprint, so the manager must be bound before the call.
int ScrEditPlayerRefreshModel(CNamedClass*, CTable*) {
  CShObjPokerPlayer* player = CustomPlayer();
  if (player == nullptr || player->m_pCompObj == nullptr) {
    return 0;
  }
  CCustomizeManager& manager = *CCustomizeManager::Get();
  // The scene object is paused and hidden while its parts are exchanged, so that a half-dressed
  // player is neither animated nor drawn.
  SetSceneObjectShown(*player, false);
  player->Dress(manager.m_pBlueprintTable);
  SetSceneObjectShown(*player, true);
  // Comes after Dress, because the visual properties are applied to the body geometry the player
  // has once dressed.
  manager.SetModelVisualProperties(player->m_pPokerPlayer->m_pBodyGeom);
  return 1;
}

// Turns the shell object named by "Element", which has to be a CShObjElement3D. Without params,
// name or object nothing turns, but the default pad handling still runs.
int ScrPadsRotateObject(CNamedClass* caller, CTable* params) {
  u32 name = 0;
  CShObject* object = params != nullptr && params->TryToGetSysID(SYSID("Element"), name) ? Object(name) : nullptr;
  if (object != nullptr) {
    CShObjElement3D* element = CShObjElement3D::FromNamedClass(object);
    element->m_fAngle = Turned(element->m_fAngle, TurnStep(HeldButtons(caller)));
  }
  return DefaultPads(caller, params);
}

int ScrPadsEditPlayer(CNamedClass* caller, CTable* params) {
  if (params == nullptr) {
    return DefaultPads(caller, params);
  }
  CLight* light = AimedLight();
  const u32 held = HeldButtons(caller);
  const f32 step = TurnStep(held);
  CShObjPokerPlayer* player = CustomPlayer();
  // A visible player is turned. With the player hidden the protector is turned instead, and with
  // no player object at all neither is.
  const bool playerShown = player != nullptr && !player->m_bHidden;
  if (playerShown) {
    player->m_fAngle = Turned(player->m_fAngle, step);
  } else if (player != nullptr) {
    if (CShObjElement3D* protector = Protector()) {
      protector->m_fAngle = Turned(protector->m_fAngle, step);
    }
  }
  // Aiming a light needs the player on view and no turn in this call, so a held turn button takes
  // precedence over the light buttons.
  if (playerShown && step == 0.0f && light != nullptr) {
    // ZR wins over ZL when both are held.
    const f32 change = (held & PadBit(PAD_ZR)) != 0 ? kLightStep : (held & PadBit(PAD_ZL)) != 0 ? -kLightStep : 0.0f;
    if (change != 0.0f) {
      // Holding X moves the change from axis 1 to axis 0. UpdateLight has to follow, so that the
      // light takes up the new angle.
      light->m_Angles.mAxis[(held & PadBit(PAD_X)) != 0 ? 0 : 1] += change;
      light->UpdateLight();
    }
  }
  return DefaultPads(caller, params);
}

CVec3f ReadVector(const CTable& table, const char* key, const CVec3f& fallback) {
  CVec3f value = fallback;
  table.TryToGetVec3f(CStringToID(key), value);
  return value;
}

// Accepts a number stored as a float or as an integer: a table entry 60 comes back as 60.0, and an
// entry of neither kind gives the fallback.
f32 ReadNumber(const CTable& table, const char* key, f32 fallback) {
  f32 value = fallback;
  int whole = 0;
  if (!table.TryToGetFloat(CStringToID(key), value) && table.TryToGetInteger(CStringToID(key), whole)) {
    value = static_cast<f32>(whole);
  }
  return value;
}

// A value of zero or below is ignored and leaves the camera as it is. The flag asks for a new
// projection matrix, without which the changed angle would not reach the projection.
void SetCameraFov(CCamera& camera, f32 radians) {
  if (radians > 0.00001f && camera.m_Camera != nullptr) {
    camera.m_Camera->m_HorizFOV = radians;
    camera.m_Camera->m_bUpdateProjectionMatrix = true;
  }
}

// Sets up the cameras from a "Morph" table and then the player's animation. The parts are
// independent: without a morph the cameras stay put, but "MusicPause" and "AnimTable" are still
// obeyed.
int MorphPlayerAndRoom(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CTable* morph = params->GetTable(SYSID("Morph"), false);
  u32 morphName = 0;
  // "Morph" may be a table within the params or the name of a global table; the name is tried only
  // when there is no inner table.
  if (morph == nullptr && params->TryToGetSysID(SYSID("Morph"), morphName)) {
    morph = GlobalTable(morphName);
  }
  bool pause = false;
  if (params->TryToGetBoolean(SYSID("MusicPause"), pause) && pause) {
    gTemporarilyPauseMusic();
  }
  if (morph != nullptr) {
    const CVec3f position = ReadVector(*morph, "Position", CVec3f(380.0f, 70.0f, 220.0f));
    const CVec3f target = ReadVector(*morph, "Target", CVec3f(380.0f, 44.0f, 140.0f));
    const f32 fov = ReadNumber(*morph, "FOV", 1.309f);
    const f32 shadowFov = ReadNumber(*morph, "ShadowFov", 1.309f);
    const f32 offset = ReadNumber(*morph, "OffsetAngle", 0.0f);
    CGfxSys* gfx = CSystem::GetGfxDevice();
    SetCameraFov(*gfx->GetShadowCamera(), shadowFov * kDegreesToFov);
    if (CShObject* object = Object(SYSID("Shell_Camera"))) {
      CShObjCamera* camera = CShObjCamera::FromNamedClass(object);
      camera->Set3DPosition(position);
      camera->m_vTarget = target;
      gfx->SetShell3DHFOV(fov);
      camera->SetFov(fov * kDegreesToFov);
      // The offset is given in degrees and stored in radians: 90 becomes about 1.571.
      camera->m_fOffsetAngle = offset * kDegreesToFov;
      // Called last, once position, target, field of view and offset are all in place.
      camera->Update();
    }
  }
  u32 anim = 0;
  CShObjPokerPlayer* player = CustomPlayer();
  if (params->TryToGetSysID(SYSID("AnimTable"), anim) && player != nullptr) {
    player->SetAnim(anim, 0);
  }
  return 1;
}

// Counterpart of MorphPlayerAndRoom for leaving a view: "MusicUnpause" ends the pause begun by
// "MusicPause". HFOV is read as a float alone, without the integer fallback of ReadNumber.
int Set3DHFOVWithMusicCheck(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  bool unpause = false;
  if (params->TryToGetBoolean(SYSID("MusicUnpause"), unpause) && unpause) {
    gRestorePausedMusic();
  }
  f32 fov = 0.0f;
  if (params->TryToGetFloat(SYSID("HFOV"), fov)) {
    CSystem::GetGfxDevice()->SetShell3DHFOV(fov);
  }
  return 1;
}

int LaunchFaceTestMenu(CNamedClass*, CTable*) {
  if (g_cEngineConfig.m_eEffectivePlatform != MAJOR_PLATFORM_X360) {
    return 0;
  }
  CShManager::Get()->ForewardToShellScreen(SYSID("ScrFaceTestMenu"), 0);
  return 1;
}

int LaunchRoguesGallery(CNamedClass*, CTable*) {
  CShManager::Get()->ForewardToShellScreen(SYSID("ScrRoguesGallery"), 0);
  return 1;
}

// Leaves the editor. With "KeepPlayer" the edits stay and the data is marked dirty; otherwise the
// saved blueprint and name come back and the player is hidden.
int ScrExitEditPlayer(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  bool keep = false;
  if (params->TryToGetBoolean(SYSID("KeepPlayer"), keep) && keep) {
    gSetDataDirty(0x02);
  } else {
    gRestoreSavedCustomPlayerBlueprint();
    if (CShObject* player = Object(kCustomPlayer)) {
      Send(player, ShMsg().Hide);
    }
  }
  u32 screen = 0;
  params->TryToGetSysID(SYSID("BackToScreen"), screen);
  // The screen may be given indirectly: if the global table holds an id under that name, that id
  // replaces it, and otherwise the name itself is used as the screen.
  Global()->TryToGetSysID(screen, screen);
  // By this point the edits have already been kept or undone, so 0 means only that there is no
  // screen to go back to.
  if (screen == 0) {
    return 0;
  }
  CShManager::Get()->BackwardToShellScreen(screen);
  return 1;
}

// Stands behind several script names in the table below, so that scripts calling them find a
// function and get success.
int DoNothing(CNamedClass*, CTable*) { return 1; }

int PlaySelectedVoiceSample(CNamedClass*, CTable* params) {
  const char* prefix = nullptr;
  const CTable* voices = GlobalTable(SYSID("Player_Voice_Options"));
  // A voice's value runs this whenever a blueprint takes it, with or without a shell.
  const CShManager* shell = CShManager::Get();
  if (shell == nullptr || shell->m_eCurrentScreen != SYSID("ScrEditPlayerMenu") || params == nullptr ||
      !params->TryToGetString(SYSID("Prefix"), prefix) || voices == nullptr || voices->m_iNumItems == 0) {
    return 0;
  }
  const u32 entry = voices->GetSysIDByIndex(GameRandom.GetRandom(voices->m_iNumItems), false);
  char stream[256];
  // The stream name is the prefix and a randomly picked entry's name joined by an underscore, so
  // prefix "A" and entry "B" give "A_B". A longer result is cut to fit the buffer.
  std::snprintf(stream, sizeof(stream), "%s_%s", prefix, GetStringFromSysID(entry));
  // Stops the sample still playing, so that stepping quickly through the voices does not pile them
  // up.
  gStopVoiceOver(true);
  gPlayVoiceOver(stream, E_VOICE2);
  return 1;
}

int PlayAnimOnObject(CNamedClass*, CTable* params) {
  u32 target = 0, anim = 0;
  if (params == nullptr || !params->TryToGetSysID(SYSID("Target"), target)) {
    return 0;
  }
  params->TryToGetSysID(SYSID("Anim"), anim);
  CShObject* object = Object(target);
  // The exact type test is what makes the static_cast below valid. A missing object ends here too,
  // with the same message.
  if (object == nullptr || object->GetType() != SYSID("CShObjPokerPlayer")) {
    SysMessage("PlayAnimOnObject - Unhandled target object type '%s'\n", GetStringFromSysID(target));
    return 0;
  }
  static_cast<CShObjPokerPlayer*>(object)->SetAnim(anim, 0);
  return 1;
}

// Swaps the protector for the player. Both objects are looked up before a message is sent, so a
// missing one never leaves the swap half done.
int ScrEditPlayerShowPlayerModel(CNamedClass*, CTable*) {
  CShObjPokerPlayer* player = CustomPlayer();
  CShObjElement3D* protector = Protector();
  if (player == nullptr || protector == nullptr) {
    return 0;
  }
  Send(protector, ShMsg().LoseFocus);
  Send(protector, ShMsg().Hide);
  Send(player, ShMsg().Unhide);
  Send(player, ShMsg().RecvFocus);
  return 1;
}

int ScrEditPlayerShowCardProtectorModel(CNamedClass*, CTable*) {
  CShObjPokerPlayer* player = CustomPlayer();
  CShObjElement3D* protector = Protector();
  if (player == nullptr || protector == nullptr) {
    return 0;
  }
  Send(player, ShMsg().LoseFocus);
  Send(player, ShMsg().Hide);
  const CTable* blueprint = CCustomizeManager::Get()->m_pBlueprintTable;
  // Without a blueprint the id is 0, which is not "None", so it goes through ShowProtector like
  // other ids. The result of that call is not passed on: the hook returns 1 once both objects
  // exist.
  const u32 id = blueprint != nullptr ? blueprint->GetSysID(SYSID("CardProtector"), false) : 0;
  if (id == SYSID("None")) {
    HideProtector(*protector);
  } else {
    ShowProtector(*protector, id);
  }
  return 1;
}

// Previews the protector named by "Unlockable", such as a list entry, and not the one in the
// blueprint. Unlike the hook above it reports a protector that cannot be shown.
int ScrEditPlayerDetermineCardProtectorModel(CNamedClass*, CTable* params) {
  CShObjElement3D* protector = Protector();
  u32 id = 0;
  if (protector == nullptr || params == nullptr || !params->TryToGetSysID(SYSID("Unlockable"), id)) {
    return 0;
  }
  if (id == SYSID("None")) {
    HideProtector(*protector);
    return 1;
  }
  if (!ShowProtector(*protector, id)) {
    SysMessage("ScrEditPlayerDetermineCardProtectorModel() ... ERROR ... specified model (%s) could not be loacted\n\n",
               GetStringFromSysID(id));
    return 0;
  }
  return 1;
}

int CurrentShellScreenIs(CNamedClass*, CTable* params) {
  u32 screen = 0;
  if (params == nullptr) {
    return 0;
  }
  params->TryToGetSysID(SYSID("Screen"), screen);
  bool invert = false;
  params->TryToGetBoolean(SYSID("Not"), invert);
  // The inequality of two booleans works as an exclusive or: with "Not" set, being on the named
  // screen gives 0 and being elsewhere gives 1.
  return (CShManager::Get()->m_eCurrentScreen == screen) != invert ? 1 : 0;
}

// Script names and their functions, ended by a null pair. The entries not defined here are the
// browser functions declared in the header.
CScriptFuncEntry s_aFuncScrEditPlayerMenu[] = {
    {"ScrInitEditPlayerMenu", ScrInitEditPlayerMenu},
    {"ScrExitEditPlayerMenu", ScrExitEditPlayerMenu},
    {"ScrEditPlayerRefreshModel", ScrEditPlayerRefreshModel},
    {"ScrPadsRotateObject", ScrPadsRotateObject},
    {"ScrPadsEditPlayer", ScrPadsEditPlayer},
    {"MorphPlayerAndRoom", MorphPlayerAndRoom},
    {"Set3DHFOVWithMusicCheck", Set3DHFOVWithMusicCheck},
    {"ScrProPlayerMenuRefreshModel", ScrProPlayerMenuRefreshModel},
    {"LaunchProPlayersMenu", LaunchProPlayersMenu},
    {"LaunchStockPlayersMenu", LaunchStockPlayersMenu},
    {"LaunchFaceTestMenu", LaunchFaceTestMenu},
    {"LaunchRoguesGallery", LaunchRoguesGallery},
    {"ScrInitStockPlayerMenu", ScrInitStockPlayerMenu},
    {"ScrInitProPlayersMenu", ScrInitProPlayersMenu},
    {"ScrStockPlayerMenuRefreshModel", ScrStockPlayerMenuRefreshModel},
    {"SaveStockPlayerModelAsCustomPlayer", SaveStockPlayerModelAsCustomPlayer},
    {"SaveProPlayerModelAsCustomPlayer", SaveProPlayerModelAsCustomPlayer},
    {"ScrExitEditPlayer", ScrExitEditPlayer},
    {"ExitEditPlayerMenu", DoNothing},
    {"CheckToSelectProPlayer", CheckToSelectProPlayer},
    {"PlaySelectedVoiceSample", PlaySelectedVoiceSample},
    {"PlayAnimOnObject", PlayAnimOnObject},
    {"ScrToggleDiffusion", DoNothing},
    {"SwapHead", DoNothing},
    {"ScrEditPlayerShowPlayerModel", ScrEditPlayerShowPlayerModel},
    {"ScrEditPlayerShowCardProtectorModel", ScrEditPlayerShowCardProtectorModel},
    {"ScrEditPlayerDetermineCardProtectorModel", ScrEditPlayerDetermineCardProtectorModel},
    {"CurrentShellScreenIs", CurrentShellScreenIs},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncScrEditPlayerMenu(s_aFuncScrEditPlayerMenu);
}  // namespace

void gSaveCustomPlayerBlueprint() {
  const CTable* blueprint = CCustomizeManager::Get()->m_pBlueprintTable;
  CTable* saved = GlobalTable(kSavedBlueprint);
  if (saved == nullptr) {
    saved = Global()->AddTable(kSavedBlueprint);
  }
  // The table is reused between sessions, so it is emptied first; otherwise options missing from
  // the new blueprint would linger. Without a blueprint the copy stays empty.
  saved->DeleteAllItems();
  if (blueprint != nullptr) {
    saved->CopyTable(*blueprint);
  }
  const char* name = CCareerManager::Get()->GetUserCareerName();
  std::snprintf(gSavedUserName, 63, "%s", name != nullptr ? name : "");
}

// Undoes the edits on the model and in the manager's blueprint. The model part needs both tables,
// the player and its scene object; the career name is put back in any case.
void gRestoreSavedCustomPlayerBlueprint() {
  CTable* blueprint = CCustomizeManager::Get()->m_pBlueprintTable;
  CTable* saved = GlobalTable(kSavedBlueprint);
  CShObjPokerPlayer* player = CustomPlayer();
  if (blueprint != nullptr && saved != nullptr && player != nullptr && player->m_pCompObj != nullptr) {
    CAssetManager::s_pGlobalAssetManager->SetAllocDescSet(kShellPlayerAllocDescSet);
    SetSceneObjectShown(*player, false);
    // The player is dressed straight from the saved copy, and the live blueprint is overwritten
    // only afterwards.
    player->Dress(saved);
    CCustomizeManager::Get()->SetModelVisualProperties(player->m_pPokerPlayer->m_pBodyGeom);
    player->m_pPokerPlayer->m_bNeedsReset = true;
    gSetupTemporaryAssetLoading();
    blueprint->DeleteAllItems();
    blueprint->CopyTable(*saved);
    // The player ends up tied to the live blueprint and not to the saved copy, so that later edits
    // reach him.
    player->m_pPokerPlayer->SetBlueprint(blueprint);
  }
  CCareerManager::Get()->SetUserCareerName(gSavedUserName);
}

// Needs both panels and does nothing if one is missing.
void gSetEditPlayerHelp(int subMenu) {
  CShObject* options = Object(SYSID("HelpRotateBack"));
  CShObject* menus = Object(SYSID("HelpRotateBackAccept"));
  if (options == nullptr || menus == nullptr) {
    return;
  }
  // Only on a change: the menus ask again for every entry and every frame.
  CShObject* shown = subMenu != 0 ? options : menus;
  CShObject* hidden = subMenu != 0 ? menus : options;
  if (shown->m_bHidden) {
    Send(shown, ShMsg().Unhide);
  }
  if (!hidden->m_bHidden) {
    Send(hidden, ShMsg().Hide);
  }
}

void gTemporarilyPauseMusic() {
  // A second call must not get past here: the music is already stopped by then, so the playing
  // state would be recorded as false and the music would not return.
  if (gMusicPauseState) {
    return;
  }
  gMusicPausePlayingState = CMusic::Get()->IsPlaying(E_MUSIC);
  gStopTheMusic();
  CMusic::Get()->StopAll(true);
  gMusicPauseState = true;
}

void gRestorePausedMusic() {
  if (!gMusicPauseState) {
    return;
  }
  gMusicPauseState = false;
  CMusic::Get()->StopAll(true);
  // Music that was silent before the pause stays silent after it.
  if (gMusicPausePlayingState) {
    CMusic::Get()->StartPlayList();
  }
}

void gSetPlayersTwoSided() {
  CTable* options = GlobalTable(SYSID("CustomPlayerOptions"));
  if (options == nullptr) {
    return;
  }
  const u32 all[4] = {SYSID("Custom_Player"), SYSID("Custom_Player_F"), SYSID("Custom_Player_Pros"),
                      SYSID("Custom_Player_Pros_F")};
  const u32 female[2] = {SYSID("Custom_Player_F"), SYSID("Custom_Player_Pros_F")};
  for (const char* option : {"Male_Hair", "Male_Glasses", "Female_Glasses", "head"}) {
    for (u32 geometry : all) {
      gSetGeoms2Sided(geometry, options->GetTable(CStringToID(option), false));
    }
  }
  // Female hair is handled in the two female geometries only, while the options above go through
  // all four.
  for (u32 geometry : female) {
    gSetGeoms2Sided(geometry, options->GetTable(SYSID("Female_Hair"), false));
  }
  for (u32 geometry : all) {
    // A geometry without a model is skipped.
    if (CModel* model = static_cast<CModel*>(CAssetManager::s_pGlobalAssetManager->GetGeometry(geometry, false)->m_pAsset)) {
      model->SetAllMeshesTwoSided();
    }
  }
}

void gBasicInitEditPlayerMenu() {}
