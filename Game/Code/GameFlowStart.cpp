// Starting a game: the logical game, the scene's starting pose, the hand-over to play and
// the per-frame binding of players to their characters.
#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "Assets/StaticWorld.h"
#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/3DChipComponent.h"
#include "Game/Code/Components/CameraComponents.h"
#include "Game/Code/Components/CharacterComponents.h"
#include "Game/Code/DataDirty.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/SavedGameRestore.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/PokerHUD.h"
#include "Scene/World.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"

namespace {

// Takes a game from launch to play. InitLogicalGame fills the shared start parameters and creates
// the local session, InitGame clears the table, resets the request flags and loads the pose tables
// and playlist, and InitGameReady brings up the HUD, camera, sound and ticker. InitGameReady
// relies on InitGame, which loads the playlist it starts. UpdatePlayer ties a session player to
// his character and counts important animations in m_iActiveAnimations, which InitGame zeroes.
const u32 kMoneyStack = 0x0CFE5789;
const u32 kPotChipStack = 0x6ED99154;
const u32 kPotProp = 0xC4351E8C;
const u32 kPIPCameraObjects[3] = {0x3F2FB9DE, 0x5489B549, 0xA3669A19};
const u32 kPosesSeated = 0xFADCF825;
const u32 kPosesStanding = 0x28A00EA8;
const u32 kPosesBMBNoHat = 0xAD7ED293;
const u32 kPosesBMBWithHat = 0xF0047D81;
const u32 kPosesBMBWithCards = 0xB7EC9709;
// The idle poses of the three personality families, three personalities each.
const u32 kPosesByPersonality[3] = {0xAE7BB072, 0x995680FD, 0x30C25302};
const u32 kDirtyCareer = 1;
// The personal room's level, whose table is one model of several table meshes.
const u32 kPersonalRoomLevel = 0xE642C8C8;
const u32 kPersonalRoomTable = 0x42F9903B;
// The sounds of the championship's first and last days.
const u32 kFirstDaySound = 0xE2BC803F;
const u32 kLastDaySound = 0xD900095A;

CCompositeObject* Object(u32 id) { return CCompositeObjectManager::Instance()->GetCompositeObjectByID(id); }

void Hide(u32 id) {
  if (CCompositeObject* object = Object(id)) {
    object->m_bIsHidden = 1;
  }
}

CTable* GlobalTable(u32 id) { return CTable::s_pGlobalTable->GetTable(id, false); }

// The first and last days of the championship open with their own sound, unless the second
// voice channel is talking.
void PlayChampionshipDaySound(CPokerGame* game) {
  // No game counts as day 0, which the test below turns away just as it does days 2 to 6.
  const int day = game != nullptr ? game->FigureVORNChampionshipDayNumber() : 0;
  if ((day != 1 && day != 7) || CMusic::Get()->IsPlaying(E_VOICE2)) {
    return;
  }
  const u32 sound = day == 1 ? kFirstDaySound : kLastDaySound;
  CAudio::Get()->EmitSfx(0, static_cast<int>(sound), 100.0f, 100.0f, 1, true, false, 0.0f, nullptr, nullptr, 0,
                         DROPOFF_FUNC_STANDARD);
}

}  // namespace

bool CGameFlow::InitLogicalGame() {
  CLevelManager* levels = CLevelManager::Get();
  // A network game leaves before anything is touched: the shared parameters, the restore flag and
  // the running session stay as they were.
  if (levels->m_iIsNetGame != 0) {
    return false;
  }
  const int numPlayers = levels->GetNumberOfPlayers();
  gInitDefaultGameParameters(&globalGameInitParams);
  levels->SetGameParameters(&globalGameInitParams);
  // Written after the defaults and the level manager's settings, so neither call can overwrite the
  // player count or the restore choice.
  globalGameInitParams.numPlayers = numPlayers;
  globalGameInitParams.restoreSavedData = gUseRestoredData;
  // The restore request serves one game; left set, it would be passed on to the next start as
  // well.
  gUseRestoredData = 0;
  if (gIsDemoMode() != 0) {
    globalGameInitParams.aiGame = 2;
  } else {
    globalGameInitParams.aiGame = 0;
    gSetDataDirty(kDirtyCareer);
  }
  gs_Poker.Close();
  // The session's allocations are made with this heap on top. The pop must follow on every path,
  // or later allocations would land in it too.
  MemPushHeap(SYSID("HeapLogicalGame"));
  gs_Poker.CreateSession(&globalGameInitParams, SESSION_LOCAL);
  MemPopHeap();
  BindCharactersToSession();
  return true;
}

void CGameFlow::InitGame() {
  m_iActiveAnimations = 0;
  m_bFixedSequence = 0;
  m_AIEventTimer.m_fTimer = 0.0f;
  m_AbortAIEvent = 0;
  RespotAllPlayers();
  ColorUpChips();
  CScriptedEventManager::Get()->m_Vesk.m_MaxPhrases = 0;
  if (CPokerHUD* hud = CPokerHUD::Get()) {
    hud->SlideOutMenuBar();
  }
  if (m_pPokerCam != nullptr) {
    m_pPokerCam->Init(CVec3f(0.0f, 0.0f, 0.0f));
  }
  if (CGfxSys* gfx = CSystem::GetGfxDevice()) {
    // The three cameras are switched on for the copy and off again in a second loop afterwards.
    // Each scene object takes its camera's view matrix, and its position is read from that
    // matrix's translation row so the two agree. A missing camera or object is skipped.
    for (u32 c = 1; c <= 3; ++c) {
      gfx->ActivateViewportCamera(c);
      const CCamera* camera = gfx->GetCamera(c);
      CCompositeObject* object = Object(kPIPCameraObjects[c - 1]);
      if (camera != nullptr && camera->m_Camera != nullptr && object != nullptr) {
        object->m_Matrix = camera->m_Camera->m_ViewMatrix;
        const CVec4f& row = object->m_Matrix.mTrans;
        object->m_Pos = CVec3f(row.mAxis[0], row.mAxis[1], row.mAxis[2]);
      }
    }
    for (u32 c = 1; c <= 3; ++c) {
      gfx->DeactivateViewportCamera(c);
    }
  }
  Hide(kMoneyStack);
  // Any value but 1 selects the normal table, so a game that follows one left in the deal view
  // starts on the poker table again.
  ShowWorldMesh(0);
  for (int seat = 0; seat < kMaxSeats; ++seat) {
    gSetStackValue(Object(ms_iPlayerChipStackNames[seat]), 0);
    gSetStackValue(Object(ms_iBetChipStackNames[seat]), 0);
    Hide(ms_iPlayerCardStackNames[seat]);
    Hide(ms_iPlayerChairNames[seat]);
  }
  for (u32 card : ms_iDealerCardsNames) {
    Hide(card);
  }
  gSetStackValue(Object(kPotChipStack), 0);
  Hide(kPotProp);
  ShowAllPlayers();
  ForceAllPlayersPlayIdleAnim(1);
  ForceAllDealersPlayIdleAnim();
  UpdatePropsAtFocusedGame();
  if (CPokerHUD* hud = CPokerHUD::Get()) {
    hud->ResetHUD();
  }
  CMusic* music = CMusic::Get();
  music->ClearPlayList();
  music->LoadPlayListFromTable("In_Game");
  // A null table is allowed here: SetPlayerIdlePoseRandomly tests the pointer and leaves the pose
  // as it is.
  m_pPossiblePlayerPosesSeated = GlobalTable(kPosesSeated);
  m_pPossiblePlayerPosesStanding = GlobalTable(kPosesStanding);
  m_pPossiblePlayerPosesSeated_BMB_NoHat = GlobalTable(kPosesBMBNoHat);
  m_pPossiblePlayerPosesSeated_BMB_WithHat = GlobalTable(kPosesBMBWithHat);
  m_pPossiblePlayerPosesSeated_BMB_WithCards = GlobalTable(kPosesBMBWithCards);
  for (int p = 0; p < kMaxSeats; ++p) {
    // Integer division groups the indexes by threes, so p = 4 gives 4 / 3 = 1, the second family.
    // With three families p must stay below 9. Men and women get the same tables.
    m_pPossiblePlayerPosesByPersonality_Male[p] = GlobalTable(kPosesByPersonality[p / 3]);
    m_pPossiblePlayerPosesByPersonality_Female[p] = GlobalTable(kPosesByPersonality[p / 3]);
  }
  m_pMoneyGirlLeftObj = nullptr;
  m_pMoneyGirlRightObj = nullptr;
  m_iCamMode = 0;
  m_iPeekState = 0;
  m_bRequestingPeek = 0;
  m_bRequestingPokerTools = 0;
  m_bRequestingHelp = 0;
  m_bRequestingCameraModeSwitch = 0;
  m_bRequestingTickerToggle = 0;
}

void CGameFlow::InitGameReady() {
  if (CShManager* shell = CShManager::Get()) {
    shell->m_bDisplayHUDOverlay = true;
  }
  if (CPokerHUD* hud = CPokerHUD::Get()) {
    hud->FadeInHUD();
    hud->ShowRadar();
    hud->KillPhase();
    hud->DisableInput();
  }
  if (m_pPokerCam != nullptr) {
    m_pPokerCam->SetPokerCamMode(PCAM_TOP_DOWN);
  }
  CMusic::Get()->Resume(E_AMBIENT);
  gStopTheMusic();
  PlayChampionshipDaySound(gs_Poker.GetGame());
  // The table's playlist, loaded when the game was set up, takes over from the opening's music.
  CMusic::Get()->StartPlayList();
  if (CTicker* ticker = gGetTicker()) {
    ticker->BringUpTicker();
  }
  // The press that ended the opening must not act in the game too.
  SwallowLatchedA();
}

// Returns true when the player has a character in the scene, even a hidden one, and false when the
// player, his game, the scene object or its character component is missing. It only adds to
// m_iActiveAnimations, so the count must be zeroed before a new pass over the players.
bool CGameFlow::UpdatePlayer(CPokerPlayer* player) {
  if (player == nullptr || player->m_pGame == nullptr) {
    return false;
  }
  CCompositeObject* object = Object(gGetPlayerID(player->m_SessionPlayerIndex));
  if (object == nullptr) {
    return false;
  }
  CAbstractComponent* character = object->GetComponent(COMPONENT_ANIMATED_CHARACTER);
  if (character == nullptr) {
    return false;
  }
  // The cast is unchecked: it relies on the animated-character component of a player's object
  // being a CPokerPlayerComponent.
  CPokerPlayerComponent* seated = static_cast<CPokerPlayerComponent*>(character);
  if (seated->m_pPlayer != player) {
    seated->m_pPlayer = player;
  }
  // The binding above is done first, so hidden characters keep a current player pointer; they and
  // fixed sequences just add nothing to the count.
  if (m_bFixedSequence || object->m_bIsHidden) {
    return true;
  }
  if (seated->m_AnimIsImportant != 0) {
    ++m_iActiveAnimations;
  }
  return true;
}

void CGameFlow::ShowWorldMesh(int dealView) {
  CLevel level;
  if (!CLevelManager::Get()->GetCurrentLevel(level)) {
    SysError("Current level was not set in the Level Manager!\n");
  }
  if (level.m_pLevelTable->m_iName == kPersonalRoomLevel) {
    CGeometryAsset* geometry = CAssetManager::s_pGlobalAssetManager->GetGeometry(kPersonalRoomTable, true);
    if (CModel* model = geometry != nullptr ? static_cast<CModel*>(geometry->m_pAsset) : nullptr) {
      // Hiding everything first leaves just the chosen mesh of the model visible, whichever was
      // shown before.
      model->HideAll();
      model->Show(dealView == 1 ? m_iDealViewMeshID : m_iPokerTableMeshID);
    }
    return;
  }
  CStaticWorld* world = CWorld::Instance()->GetWorld(0);
  if (world == nullptr) {
    return;
  }
  if (dealView == 1) {
    world->ShowMesh(m_iDealViewMeshID);
    world->HideMesh(m_iPokerTableMeshID);
  } else {
    world->HideMesh(m_iDealViewMeshID);
    world->ShowMesh(m_iPokerTableMeshID);
  }
}

// Acts only while more than one player is in an all-in showdown and the game is not paused. If the
// key player is all in, the local player's info is hidden; nothing here shows it again.
void CGameFlow::UpdateHUD() {
  CPokerGame* game = gs_Poker.GetGame();
  CPokerHUD* hud = CPokerHUD::Get();
  if (game == nullptr || hud == nullptr || game->IsPaused() || game->mNumPlayersInAllInShowDown <= 1) {
    return;
  }
  const CPokerPlayer* key = game->GetKeyPlayer();
  if (key != nullptr && key->m_bAllIn) {
    hud->HideLocalPlayerInfo();
  }
}
