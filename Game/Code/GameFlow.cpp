/*
 * Runs the in-game state machine and the frame work around it. Idle waits for a pending state;
 * ResetGame sets up the scene and passes to PlayGame, while GameOver passes to FreeGame, which
 * releases the level's assets and returns to Idle. The handlers are static and advance by
 * substate, returning true to be run again in the same frame and false to wait for the next.
 * Update matches the shadow camera to the main camera before stepping the states, and updates the
 * sky box after them.
 */
#include "Game/Code/GameFlow.h"

#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/CameraComponents.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Scene/World.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"

int gFocusedGameIndex = 0;
int gPokerSessionTimeSlice = 1;

const SAppConfig g_AppConfig = {"VORN2", "vorn2", "Kallistar: Brimwald", u"VORN:BrW", u"Career information"};

// The row with null entries ends the list. The SetState calls below refer to states by these same
// strings, so renaming a row means changing its callers too.
CFlowObjectState CGameFlow::s_aGameFlowStates[] = {
    {0, "GameState_Idle", &CGameFlow::GameState_Idle},
    {0, "GameState_ResetGame", &CGameFlow::GameState_ResetGame},
    {0, "GameState_PlayGame", &CGameFlow::GameState_PlayGame},
    {0, "GameState_GameOver", &CGameFlow::GameState_GameOver},
    {0, "GameState_FreeGame", &CGameFlow::GameState_FreeGame},
    {0, nullptr, nullptr},
};

CGameFlow& CGameFlow::Get() {
  // The single instance is built on the first call, and the static handlers use it to reach
  // members that their base class pointer does not offer.
  static CGameFlow s_cGameFlow;
  return s_cGameFlow;
}

CGameFlow::CGameFlow()
    : m_DiscardingDone(1),
      m_iLastPotValue(0),
      m_bIsFirstDealOfHomeGame(0),
      m_NumNonPlayers(0),
      m_pPokerCam(nullptr),
      m_pPIPOne(nullptr),
      m_pPIPTwo(nullptr),
      m_pPIPThree(nullptr),
      m_pMoneyGirlLeftObj(nullptr),
      m_pMoneyGirlRightObj(nullptr),
      m_pHostComponent(nullptr),
      m_pCurrentCutSceneSpeaker(nullptr),
      m_pLeavingPlayers(),
      m_bFixedSequence(0),
      m_iActiveAnimations(0),
      m_iNumLeavingPlayers(0),
      m_iDealerBPIndex(0),
      m_pPossiblePlayerPosesSeated(nullptr),
      m_pPossiblePlayerPosesStanding(nullptr),
      m_pPossiblePlayerPosesSeated_BMB_NoHat(nullptr),
      m_pPossiblePlayerPosesSeated_BMB_WithHat(nullptr),
      m_pPossiblePlayerPosesSeated_BMB_WithCards(nullptr),
      m_pPossiblePlayerPosesByPersonality_Male(),
      m_pPossiblePlayerPosesByPersonality_Female(),
      m_AIEventSubstate(0),
      m_AbortAIEvent(0),
      m_NumCards(52),
      m_iPokerTableMeshID(0x8FD899A2),
      m_iDealViewMeshID(0x0832840E),
      m_iCamMode(0),
      m_iPeekState(0),
      m_bRequestingPeek(0),
      m_bRequestingPokerTools(0),
      m_bRequestingHelp(0),
      m_bRequestingCameraModeSwitch(0),
      m_bRequestingTickerToggle(0),
      m_pPlayerHeapMem() {
  // The collectable records have no initialiser in the list above or in the class, so they depend
  // on this call.
  ClearCollectables();
}

// The state table is given on the first call; the base class then calls Init again.
bool CGameFlow::Init() {
  if (m_pStateList == nullptr) {
    return CFlowObjectWithStates::Init(s_aGameFlowStates);
  }
  return CFlowObjectWithStates::Init();
}

bool CGameFlow::Close() { return CFlowObjectWithStates::Close(); }

bool CGameFlow::Render() {
  if (m_bInitialized) {
    CCompositeObjectManager::Instance()->Render();
  }
  return true;
}

bool CGameFlow::IsNetGame() const { return CLevelManager::Get()->m_iIsNetGame != 0; }

// False as long as there is no table camera.
bool CGameFlow::IsPokerCamInIntro() const { return m_pPokerCam != nullptr && m_pPokerCam->IsInIntro(); }

// The states run with a step of 0: play is timed by the system clock and the game's timers.
bool CGameFlow::Update(f32 step) {
  (void)step;
  CShManager* shell = CShManager::Get();
  // The early return skips the camera copy, the states and the sky box alike.
  if (shell != nullptr && shell->m_cGlobalMessageBox.IsActive() && !IsNetGame()) {
    return true;
  }
  CGfxSys* gfx = CSystem::GetGfxDevice();
  if (gfx != nullptr) {
    CCamera* shadow = gfx->GetShadowCamera();
    const CCamera* camera0 = gfx->GetCamera(0);
    // The shadow camera takes over the main camera's horizontal field of view only while the shell
    // is absent or on screen 0 and the view is not top-down. The lower limit keeps out a field of
    // view of about zero, which gives no usable projection.
    if (shadow->m_Camera != nullptr && camera0 != nullptr && camera0->m_Camera != nullptr &&
        (shell == nullptr || shell->m_eCurrentScreen == 0) && !CScriptedEventManager::Get()->IsTopDown() &&
        camera0->m_Camera->m_HorizFOV > 0.00001f) {
      shadow->m_Camera->m_HorizFOV = camera0->m_Camera->m_HorizFOV;
      // The projection matrix depends on the field of view, so it is marked for an update along
      // with the change.
      shadow->m_Camera->m_bUpdateProjectionMatrix = true;
    }
  }
  CFlowObjectWithStates::Update(0.0f);
  CWorld::Instance()->UpdateSkyBox();
  return true;
}

namespace {
// Returning true lets several substates pass within one frame.
bool NextSubstate(CFlowObjectWithStates* object) {
  object->SetSubstate(object->GetSubstate() + 1);
  return true;
}
}  // namespace

bool CGameFlow::GameState_Idle(CFlowObjectWithStates* object) {
  switch (object->GetSubstate()) {
    case 0:
      return NextSubstate(object);
    case 1:
      // Substate 1 is the waiting point: false ends this frame's run until some state has been
      // requested.
      return object->m_ePendingStateID != 0 ? NextSubstate(object) : false;
    default:
      // A pending request for the state it is already in changes nothing: wait again
      // rather than asking again in this frame for ever.
      if (!object->DoPendingStateChange()) {
        object->SetSubstate(1);
        return false;
      }
      return true;
  }
}

// Substate 1 moves on as soon as InitGame has run, so the scene is set up once per entry and the
// next run leaves for PlayGame.
bool CGameFlow::GameState_ResetGame(CFlowObjectWithStates* object) {
  switch (object->GetSubstate()) {
    case 0:
      return NextSubstate(object);
    case 1:
      Get().InitGame();
      return NextSubstate(object);
    default:
      object->SetState(SYSID("GameState_PlayGame"), 0);
      return true;
  }
}

bool CGameFlow::GameState_GameOver(CFlowObjectWithStates* object) {
  // Substates 0 and 1 do no work of their own; the third run, at substate 2, moves to FreeGame.
  if (object->GetSubstate() < 2) {
    return NextSubstate(object);
  }
  object->SetState(SYSID("GameState_FreeGame"), 0);
  return true;
}

bool CGameFlow::GameState_FreeGame(CFlowObjectWithStates* object) {
  switch (object->GetSubstate()) {
    case 0:
      return NextSubstate(object);
    case 1:
      // The assets are released before Idle is entered, so a game requested from there starts
      // after the old level's assets are gone.
      Get().FreeLevelAssets();
      return NextSubstate(object);
    default:
      object->SetState(SYSID("GameState_Idle"), 0);
      return true;
  }
}

// Only writes a log line; no loading state is touched.
void CGameFlow::PumpNetworkWhileLoading() { SysMessage("No Network!\n"); }
