// The steps of the table's assembly that the game flow calls. Placeholders until the level
// assets, the table props, the players and dealers in the scene, the seating and the deal
// and hand-win sequences land: the level's world is loaded and the table view looks at it,
// but there are no player heaps, no props and no scene characters yet, so the other steps
// have nothing to act on.
#include <cstdio>

#include "Assets/AssetManager.h"
#include "Camera/Camera.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/PokerHUD.h"
#include "Particles/ParticleManager.h"
#include "Renderware/InitWorld.h"
#include "Scene/World.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/OS/System.h"
#include "Table/Table.h"

namespace {
// Whether the level's heap and world were loaded, so that freeing the level frees them.
bool s_bLevelWorldLoaded = false;

// The level's heap, then the level's world from its "File" (the world loader reads its
// ".vqd"). A level that names no file has no world.
void LoadLevelWorld() {
  CLevel level;
  if (!CLevelManager::Get()->GetCurrentLevel(level)) {
    SysError("Current level was not set in the Level Manager!\n");
  }
  const char* file = level.m_pLevelTable->GetString(CStringToID("File"), false);
  if (file == nullptr) {
    SysWarning("CGameFlow::LoadLevelAssets - WARNING! the level names no world file\n");
    return;
  }
  gLoadGameAssets();
  char fileName[CWorld::kMaxFileName];
  std::snprintf(fileName, sizeof(fileName), "%s.rws", file);
  InitWorld(fileName);
  s_bLevelWorldLoaded = true;
}

// The world, the level's light sets (the current one among them) and emitters, and the
// level's heap they were read into.
void FreeLevelWorld() {
  if (!s_bLevelWorldLoaded) {
    return;
  }
  CWorld::Instance()->Destroy();
  CRenderManager::s_pRenderManager->SetCurrentLightset(nullptr);
  CAssetManager::s_pGlobalAssetManager->ReleaseLightsets(false);
  CParticleManager::Get()->ReleaseEmitters();
  gUnloadGameAssets();
  s_bLevelWorldLoaded = false;
}

// The table view until the table cameras come: from behind the player's seat onto the
// table's centre (centimetres).
void LookAtTable() {
  CGfxSys* gfx = CSystem::GetGfxDevice();
  CCamera* camera = gfx != nullptr ? gfx->GetCamera(0) : nullptr;
  if (camera != nullptr) {
    camera->LookAt(CVec3f(0.0f, 190.0f, 280.0f), CVec3f(0.0f, 100.0f, -20.0f), CVec3f(0.0f, -1.0f, 0.0f));
  }
}
}  // namespace

// The level's loading starts the logical game, the game assets with the level's world and the
// table view, and builds the HUD for its game; the other assets come with the level loading.
void CGameFlow::LoadLevelAssets() {
  InitLogicalGame();
  LoadLevelWorld();
  LookAtTable();
  const CPokerGame* game = gs_Poker.GetGame();
  CPokerHUD* hud = CPokerHUD::Get();
  hud->Init(game != nullptr ? game->m_GameType : PG_TEXAS_HOLD_EM, HUD_NEW_LOOK);
  hud->UpdateAllPlayerInfoBoxes();
}
void CGameFlow::FreeLevelAssets() {
  CPokerHUD::Get()->Exit();
  FreeLevelWorld();
}
void CGameFlow::CreatePlayerGeometry() {}
void CGameFlow::RespotAllPlayers() {}
void CGameFlow::ShowAllPlayers() {}
void CGameFlow::ColorUpChips() {}
void CGameFlow::ForceAllPlayersPlayIdleAnim(int force) { (void)force; }
void CGameFlow::ForceAllDealersPlayIdleAnim() {}
void CGameFlow::UpdatePropsAtFocusedGame() {}
void CGameFlow::StopCollectorChipSequence() {}
