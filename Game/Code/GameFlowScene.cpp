// The table scene's assembly: the level's assets, loaded for a game and freed after it, and
// the reloadable part that belongs to the level itself.
#include <cstdio>

#include "Assets/AssetManager.h"
#include "Audio/Music.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/CustomObjTransfer.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowPlayers.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/PokerHUD.h"
#include "MatchMaking/CMatchMaking.h"
#include "Particles/ParticleManager.h"
#include "Renderware/InitWorld.h"
#include "Scene/World.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/ReadErrorCheck.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/InstancedObject.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "VideoChat/CVideoChat.h"

namespace {
const u32 kLevelLoadedKey = 0x836F289E;
const u32 kCardsOnHeadsKey = 0x484A19E2;
const u32 kBlueprintsKey = 0xAD96255F;
const u32 kLevelFreedTableKey = 0xB59138AC;
// A network game's room blueprint and layout, and its shared dealer blueprint.
const u32 kNetworkLevelTables[] = {0x86DEE5E3, 0xD6EA964D, 0x6CB418BC};
const u32 kLevelProp = 0x13AFCFA9;
const u32 kLevelPropAnim = 0x7628A36E;
const int kNodePlayers = 9;

// Whether the level's world was loaded, so that unloading the level frees it.
bool s_bLevelWorldLoaded = false;

CLevel CurrentLevel() {
  CLevel level;
  if (!CLevelManager::Get()->GetCurrentLevel(level)) {
    SysError("Current level was not set in the Level Manager!\n");
  }
  return level;
}

// The base name of the level's world and node files; a level that names none has no world.
const char* LevelFile() {
  const char* file = CurrentLevel().m_pLevelTable->GetString(SYSID("File"), false);
  if (file == nullptr) {
    SysWarning("CGameFlow::LoadLevelAssets - WARNING! the level names no world file\n");
  }
  return file;
}

void PlayLevelProp(const CVec3f& place) {
  CCompositeObject* prop = CCompositeObjectManager::Instance()->GetCompositeObjectByID(kLevelProp);
  if (prop == nullptr) {
    return;
  }
  prop->m_bIsHidden = 0;
  prop->m_Pos = place;
  if (auto* control = static_cast<CAnimControlComponent*>(prop->GetComponent(COMPONENT_ANIM_CONTROL))) {
    control->PlayAnimOnChannel(0, kLevelPropAnim, 0.0f, LOOPING_CYCLE);
  }
}

bool CardsOnHeads(const CPokerGame* game) {
  return game != nullptr && (game->m_GameType == PG_BLINDMANS_BLUFF || game->m_GameType == PG_INDIAN ||
                             game->m_GameType == PG_INDIAN_GUTS);
}
}  // namespace

// The whole scene: the logical game and the game's assets, the characters' blueprints and
// objects with the focused table's dealer, then the cameras and the level's own part. A level
// that names no world file has no world, nodes or props.
void CGameFlow::LoadLevelAssets() {
  gSetupTemporaryAssetLoading();
  InitLogicalGame();
  CTable::s_pGlobalTable->AddBoolean(kLevelLoadedKey, true);
  // A network game keeps running while the disc is read.
  if (CLevelManager::Get()->IsNetGame()) {
    CReadCallbackManager::AddToManager(PumpNetworkWhileLoading);
  }
  if (LevelFile() != nullptr) {
    gLoadGameAssets();
  }
  if (CLevelManager::Get()->IsNetGame()) {
    CCustomObjTransfer::Get()->AllocateRemoteDigiMaskHeaps();
  }
  m_NodeManager.SetFocusedTable(static_cast<unsigned long>(gs_Poker.GetFocusedGameIndex()));
  BuildPlayerBlueprints();
  CreateDealerObjects();
  CreateDealerGeometry();
  CreatePlayerObjects();
  gSetupTemporaryAssetLoading();
  CreateCameraObjects();
  LoadReloadableLevelAssets();
  if (CLevelManager::Get()->IsNetGame()) {
    CShManager::Get()->CallFunction(SYSID("EnableControllerUnplugged"), nullptr, nullptr, false);
  }
}

void CGameFlow::LoadReloadableLevelAssets() {
  gSetupTemporaryAssetLoading();
  CGfxSys* gfx = CSystem::GetGfxDevice();
  if (gfx != nullptr) {
    gfx->SetViewportsConfig(0);
    gfx->ActivateViewportCamera(0);
  }
  const char* file = LevelFile();
  m_iPokerTableMeshID = 0x8FD899A2;
  m_iDealViewMeshID = 0x0832840E;
  char fileName[CWorld::kMaxFileName];
  if (IsPersonalRoomLevel()) {
    LoadPersonalRoom();
    s_bLevelWorldLoaded = true;
  } else if (file != nullptr) {
    std::snprintf(fileName, sizeof(fileName), "%s.rws", file);
    InitWorld(fileName);
    s_bLevelWorldLoaded = true;
  }
  if (file != nullptr) {
    const unsigned long focused = m_NodeManager.m_uFocusedTable;
    const unsigned long current = m_NodeManager.m_uCurrentTable;
    std::snprintf(fileName, sizeof(fileName), "%s.ain", file);
    m_NodeManager.Initialize(fileName, kNodePlayers);
    m_NodeManager.SetFocusedTable(focused);
    m_NodeManager.SetCurrentTable(current);
    const CVec3f pot = m_NodeManager.GetPotPosition();
    if (gfx != nullptr) {
      gfx->SetShadowCameraPosition(pot.mAxis[0], pot.mAxis[1], pot.mAxis[2]);
    }
  }
  const CPokerGame* game = gs_Poker.GetGame();
  CTable::s_pGlobalTable->AddBoolean(kCardsOnHeadsKey, CardsOnHeads(game));
  if (file != nullptr) {
    Load3DProps();
    CreatePropObjects();
    PlayLevelProp(m_NodeManager.m_TableOffsets[0]);
  }
  SetUpPerLevelLighting();
  CreateNPCObjects();
  CPokerHUD* hud = CPokerHUD::Get();
  hud->Init(game != nullptr ? game->m_GameType : PG_TEXAS_HOLD_EM, HUD_NEW_LOOK);
  hud->UpdateAllPlayerInfoBoxes();
}

void CGameFlow::UnloadReloadableLevelAssets() {
  ReleasePlayersGeometry(false);
  CurrentLevel();
  m_NodeManager.ClearNodes();
  if (IsPersonalRoomLevel()) {
    UnloadPersonalRoom();
  }
  if (s_bLevelWorldLoaded) {
    // The props, the world with the level's light sets (the current one among them) and
    // emitters.
    DestroyPropObjects();
    Release3DProps();
    CWorld::Instance()->Destroy();
    CRenderManager::s_pRenderManager->SetCurrentLightset(nullptr);
    CAssetManager::s_pGlobalAssetManager->ReleaseLightsets(false);
    CParticleManager::Get()->ReleaseEmitters();
    s_bLevelWorldLoaded = false;
  }
}

void CGameFlow::FreeLevelAssets() {
  CMusic::Get()->StopAll(true);
  CGfxSys* gfx = CSystem::GetGfxDevice();
  if (gfx != nullptr) {
    gfx->Profiler(false);
  }
  CWebCam::Get()->RemoveEventHandler(&m_webCamHandler);
  CWebCam::Get()->DeactivateLocalCamera(false);
  CVideoChat::Get()->ActivateVideo(false);
  DestroyCameraObjects();
  DestroyHumanObjects();
  CPokerHUD::Get()->Exit();
  gpPlayerBlueprints = nullptr;
  CTable::s_pGlobalTable->Delete(kBlueprintsKey);
  CTable::s_pGlobalTable->Delete(kLevelFreedTableKey);
  if (gfx != nullptr) {
    for (u32 viewport = 0; viewport < CGfxSys::kNumViewports; ++viewport) {
      gfx->SetBlur(0, 0, 0, false, viewport);
    }
  }
  UnloadReloadableLevelAssets();
  ReleaseDealersGeometry(false);
  CInstancedObjectManager::Get()->Cleanup();
  if (CAssetManager* assets = CAssetManager::s_pGlobalAssetManager) {
    assets->ReleaseTextures(false);
  }
  CMatchMaking::Get().CloseSession();
  gs_Poker.Close();
  ClearCollectables();
  // The next game names its level.
  CLevelManager::Get()->m_iCurrentLevel = 0;
  CTable::s_pGlobalTable->AddBoolean(kLevelLoadedKey, false);
  CCustomObjTransfer::Get()->DestroyRemoteDigiMaskHeaps();
  for (u32 key : kNetworkLevelTables) {
    CTable::s_pGlobalTable->Delete(key);
  }
  gUnloadGameAssets();
  if (CLevelManager::Get()->IsNetGame()) {
    CReadCallbackManager::RemoveFromManager(PumpNetworkWhileLoading);
  }
}
