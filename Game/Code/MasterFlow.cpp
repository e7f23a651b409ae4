/*
 * Steps the game through its top states, static functions that work through the flow object's
 * substates and then name the next state. The round is InitFrontend, ProcFrontend, ExitFrontend,
 * LoadGame, InitGame, ProcGame, ExitGame and back to InitFrontend, with PauseGame branching off
 * ProcGame. Shell assets are unloaded before level assets are loaded, and level assets are freed
 * before the shell's come back, so that order must hold. The states learn how a game or a pause
 * ended from the leave-demo flag and from the unpause reason in the global table.
 */
#include "Game/Code/MasterFlow.h"

#include "Assets/AssetManager.h"
#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/AutoSaveManager.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/CustomObjTransfer.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowPredicates.h"
#include "Game/Code/Globals.h"
#include "Game/Code/NetPregameLobby.h"
#include "Game/Code/Shell/GameOptions.h"
#include "MatchMaking/CMatchMaking.h"
#include "NetFileTransfer/CNetFileTransfer.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetStateEngine/CNetStateEngine.h"
#include "OnlineService/COnlineService.h"
#include "Renderware/InitWorld.h"
#include "Scene/World.h"
#include "Shell/Code/DemoManager.h"
#include "Shell/Code/ShManager.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/ReadErrorCheck.h"
#include "System/IO/InputSys.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/LoadingScreen.h"
#include "System/OS/System.h"
#include "System/WebCam/WebCam.h"
#include "Table/Table.h"
#include "VideoChat/CVideoChat.h"

bool gRequestPause = false;
int gMasterState_InitFrontendFlag = 0;

namespace {

const u32 kInitialFrontendScreen = 0x6F2BBC50;  // written by gSetInitialFrontendScreen
const u32 kUnpauseReason = 0x9D2BAE45;
const u32 kDeferredAssetsRequested = 0xADD2FAB4;
const u32 kHomeGameVoices = 0x6FDAA852;
const u32 kCareerHomeGameEvent = 0x6EED9C44;

u32 ID(const char* name) { return CStringToID(name); }

bool InState(const CFlowObject* flow, const char* state) { return flow->GetState() == ID(state); }

// Returns true so that a state can step on and return in one statement; a state that must wait
// returns false and keeps its substate.
bool NextSubstate(CFlowObjectWithStates* object) {
  object->SetSubstate(object->GetSubstate() + 1);
  return true;
}

bool Enter(CFlowObjectWithStates* object, const char* state) {
  object->SetState(ID(state), 0);
  return true;
}

CShManager* Shell() { return CShManager::Get(); }

// Lets the stick (the sub-stick off the Wii) drive the direction buttons of the game's pad
// (the pause menu wants it).
void SetStickSetsButton(bool on) {
  CPad* pad = gGetDefaultControlPad();
  if (g_cEngineConfig.m_eEffectivePlatform == MAJOR_PLATFORM_WII) {
    pad->m_bStickSetsButton = on;
  } else {
    pad->m_bSubStickSetsButton = on;
  }
}

void PumpServices() {
  CWebCam::Get()->Update();
  CVideoChat::Get()->Update();
  CAutoSaveManager::Get()->Update();
  // The online service may not exist, so it is tested before use.
  if (COnlineService::Get() != nullptr) {
    COnlineService::Get()->Update();
  }
  CMatchMaking::Get().Update();
  CNetGamePeer::Get().Update();
  CNetStateEngine::Get().Update();
  CNetFileTransfer::Get().Update();
  CCustomObjTransfer::Get()->Update();
  CNetPregameLobby::Get()->Update();
}


}  // namespace

// Enter and InState hash these names, so a renamed row needs the same change in every string
// passed to them. Init is given no count; the row of nulls marks the end.
CFlowObjectState CMasterFlow::ms_aStates[] = {
    {0, "MasterState_Init", &CMasterFlow::MasterState_Init},
    {0, "MasterState_InitFrontend", &CMasterFlow::MasterState_InitFrontend},
    {0, "MasterState_ProcFrontend", &CMasterFlow::MasterState_ProcFrontend},
    {0, "MasterState_ExitFrontend", &CMasterFlow::MasterState_ExitFrontend},
    {0, "MasterState_LoadGame", &CMasterFlow::MasterState_LoadGame},
    {0, "MasterState_InitGame", &CMasterFlow::MasterState_InitGame},
    {0, "MasterState_ProcGame", &CMasterFlow::MasterState_ProcGame},
    {0, "MasterState_ExitGame", &CMasterFlow::MasterState_ExitGame},
    {0, "MasterState_PauseGame", &CMasterFlow::MasterState_PauseGame},
    {0, "MasterState_Nop", &CMasterFlow::MasterState_Nop},
    {0, nullptr, nullptr},
};

CMasterFlow::CMasterFlow() {}

// Built on the first call and shared from then on. The state functions are static, so they reach
// the flow's own members through this.
CMasterFlow* CMasterFlow::Get() {
  static CMasterFlow s_cMasterFlow;
  return &s_cMasterFlow;
}

// The state table is given on the first call; the base class then calls Init again.
bool CMasterFlow::Init() {
  if (m_pStateList == nullptr) {
    return CFlowObjectWithStates::Init(ms_aStates);
  }
  return CFlowObjectWithStates::Init();
}

// The background services run whatever screen is up; a global message box then freezes
// every state. The states run with a step of 0: they time themselves by the system clock.
bool CMasterFlow::Update(f32 step) {
  (void)step;
  PumpServices();
  CAudio* audio = CAudio::Get();
  if (Shell() != nullptr && Shell()->m_cGlobalMessageBox.IsActive()) {
    // In the pause state the call is made on every update, even if the audio is already paused.
    if (!CAudio::ms_bIsPaused || InState(this, "MasterState_PauseGame")) {
      audio->PauseAllAudio();
    }
    return false;
  }
  // In the pause state the audio is left as it is. Once another state is running, this also
  // resumes audio that a message box paused during a net game's pause, which
  // MasterState_UnPauseGame does not resume.
  if (CAudio::ms_bIsPaused && !InState(this, "MasterState_PauseGame")) {
    audio->ResumeAllAudio();
  }
  return CFlowObjectWithStates::Update(0.0f);
}

bool CMasterFlow::MasterState_InitFrontend(CFlowObjectWithStates* object) {
  switch (object->GetSubstate()) {
    case 0: {
      Get()->EnableNetworkHandlers(true);
      gSetupTemporaryAssetLoading();
      // The flag must be read before it is set below: the first entry shows LOADING_HINT_SAME, and
      // a later one, such as the return from a game, LOADING_HINT_SHORT.
      Shell()->EnableLoadingScreen(gMasterState_InitFrontendFlag == 0 ? LOADING_HINT_SAME : LOADING_HINT_SHORT);
      gMasterState_InitFrontendFlag = 1;
      // PumpServices cannot run until this substate returns, so the network is pumped from the
      // read callbacks for the length of the load. The same function must be removed afterwards.
      CReadCallbackManager::AddToManager(CGameFlow::PumpNetworkWhileLoading);
      gLoadShellAssets();
      InitWorld(nullptr);
      ApplyGameOptions();
      CReadCallbackManager::RemoveFromManager(CGameFlow::PumpNetworkWhileLoading);
      gKillScreenMessageBox();
      object->SetSubstate(1);
      CMusic* music = CMusic::Get();
      music->Stop(E_MUSIC, true);
      music->ClearPlayList();
      music->ClearPlayList();
      if (music->LoadPlayListFromTable("Main_Default")) {
        music->StartPlayList();
      }
      return true;
    }
    case 1:
      if (!Shell()->IsShellIdle()) {
        return false;
      }
      // The first screen comes from the global table, so whoever calls gSetInitialFrontendScreen
      // before this point decides where the front end opens; an invite accepted during a game
      // relies on that.
      Shell()->StartShellSession(CTable::s_pGlobalTable->GetSysID(kInitialFrontendScreen, false), false);
      return NextSubstate(object);
    default:
      return Enter(object, "MasterState_ProcFrontend");
  }
}

// The shell runs the front end by itself; this state just takes the loading screen down and waits
// for the shell to go idle, which means that a game is to be loaded. The network handlers are
// detached on the way out, so no event reaches them during the teardown, and LoadGame attaches
// them again.
bool CMasterFlow::MasterState_ProcFrontend(CFlowObjectWithStates* object) {
  switch (object->GetSubstate()) {
    case 0:
      Shell()->DisableLoadingScreen();
      CMusic::Get()->StartPlayList();
      return NextSubstate(object);
    case 1:
      return Shell()->IsShellIdle() ? NextSubstate(object) : false;
    default:
      Get()->m_bIsInGame = false;
      Get()->EnableNetworkHandlers(false);
      return Enter(object, "MasterState_ExitFrontend");
  }
}

bool CMasterFlow::MasterState_ExitFrontend(CFlowObjectWithStates* object) {
  switch (object->GetSubstate()) {
    case 0:
      return NextSubstate(object);
    case 1:
      CMusic::Get()->StopAll(true);
      CMusic::Get()->ClearPlayList();
      // The background and the world go before the shell assets are unloaded, so neither outlives
      // them.
      Shell()->ExitBackground();
      CWorld::Instance()->Destroy();
      gUnloadShellAssets();
      // The current texture is cleared first so that the graphics system does not keep one that
      // ReleaseTextures is about to drop.
      if (CSystem::s_pCGfxSys != nullptr) {
        CSystem::s_pCGfxSys->SetCurrentTexture(0ul);
      }
      CAssetManager::s_pGlobalAssetManager->ReleaseTextures(false);
      object->SetSubstate(2);
      return false;
    default:
      return Enter(object, "MasterState_LoadGame");
  }
}

// The old entry is deleted first, so the key holds just the latest reason. It is stored as an ID,
// which MasterState_UnPauseGame compares with the IDs of the known names.
void CMasterFlow::SetUnpauseReason(const char* reason) {
  CTable::s_pGlobalTable->Delete(kUnpauseReason);
  CTable::s_pGlobalTable->AddSysID(kUnpauseReason, ID(reason));
}

// The game runs from here until it has been released.
bool CMasterFlow::MasterState_LoadGame(CFlowObjectWithStates* object) {
  switch (object->GetSubstate()) {
    case 0:
      // Set before the load, so network events that arrive from now on use the game's event table
      // and an accepted invite takes the in-game route.
      Get()->m_bIsInGame = true;
      Get()->EnableNetworkHandlers(true);
      return NextSubstate(object);
    case 1: {
      CMusic::Get()->StopAll(true);
      int mode = LOADING_HINT_LONG;
      if (gIsCareerGame(nullptr) && CCareerManager::Get()->m_iCurrentEvent == kCareerHomeGameEvent) {
        mode = LOADING_HINT_CAREER_INTRO;
        gMakeUniqueVoicesForHomeGame();
      }
      // The deferred permanent assets are an empty request on this console; only that it
      // was made once is kept.
      CTable::s_pGlobalTable->AddBoolean(kDeferredAssetsRequested, true);
      Shell()->EnableLoadingScreen(mode);
      // The heaps come before the assets; ExitGame undoes the two in the reverse order.
      CGameFlow::Get().CreatePlayerHeaps();
      CGameFlow::Get().LoadLevelAssets();
      CLoadingScreen::Get()->Disable();
      Shell()->DisableLoadingScreen();
      return NextSubstate(object);
    }
    default:
      return Enter(object, "MasterState_InitGame");
  }
}

// Entered after a load and again on Restart from the pause screen. It resets the game flow, then
// waits until that has reached GameState_PlayGame.
bool CMasterFlow::MasterState_InitGame(CFlowObjectWithStates* object) {
  switch (object->GetSubstate()) {
    case 0:
      return NextSubstate(object);
    case 1:
      // A value left from an earlier game would make ProcGame exit at once.
      gSetLeaveDemoFlag(0);
      CGameFlow::Get().SetState(ID("GameState_ResetGame"), 0);
      // Drops presses latched during the load, so an old START does not open the pause screen.
      CInputSys::Get()->ClearAllLatchedButtons();
      return NextSubstate(object);
    case 2:
      return InState(&CGameFlow::Get(), "GameState_PlayGame") ? NextSubstate(object) : false;
    default:
      return Enter(object, "MasterState_ProcGame");
  }
}

bool CMasterFlow::MasterState_ProcGame(CFlowObjectWithStates* object) {
  if (object->GetSubstate() == 0) {
    SetStickSetsButton(false);
    return NextSubstate(object);
  }
  // Leaving wins over pausing. The flag is tested separately below because it can also be set
  // elsewhere, as AcceptPendingGameInvite does with 1010.
  const int leaveDemo = CDemoManager::Get()->CheckToLeaveDemo();
  if (leaveDemo != 0) {
    gSetLeaveDemoFlag(leaveDemo);
  } else if (RequestPause(object)) {
    return true;
  }
  if (gGetLeaveDemoFlag() != 0) {
    SetUnpauseReason("Quit");
    return Enter(object, "MasterState_ExitGame");
  }
  return false;
}

// START on the game's pad, or the HUD's request, opens the pause screen once the table is
// set up; true when it did.
bool CMasterFlow::RequestPause(CFlowObjectWithStates* object) {
  CShManager* shell = Shell();
  CPad* pad = gGetDefaultControlPad();
  const u32 start = 1u << PAD_START;
  if (!shell->m_cGlobalMessageBox.IsActive() && (pad->m_iLatchedUnmapped & start) != 0) {
    // The press is used up even when a message box or m_bIgnoreInput blocks the pause, so it
    // cannot take effect later.
    pad->m_iLatchedUnmapped &= ~start;
    if (!shell->m_cNetwrkMessageBox.IsActive() && !shell->m_cScreenMessageBox.IsActive() && !shell->m_bIgnoreInput) {
      gRequestPause = true;
    }
  }
  if (gRequestPause) {
    gRequestPause = false;
    CGameFlow& game = CGameFlow::Get();
    // The request is already cleared here, so one made below substate 2 or during the intro camera
    // is dropped, not postponed.
    if (game.GetSubstate() >= 2 && !game.IsPokerCamInIntro()) {
      // A net game keeps updating and sounding behind the pause screen, as the other players go
      // on.
      if (!game.IsNetGame()) {
        game.m_bIsUpdateEnabled = false;
        CAudio::Get()->PauseAllAudio();
      }
      shell->StartShellSession(ID("ScrPauseMenu"), false);
      // Removes the reason of an earlier pause, which would otherwise decide how this one ends.
      CTable::s_pGlobalTable->Delete(kUnpauseReason);
      return Enter(object, "MasterState_PauseGame");
    }
  }
  return false;
}

bool CMasterFlow::MasterState_PauseGame(CFlowObjectWithStates* object) {
  switch (object->GetSubstate()) {
    case 0:
      object->SetSubstate(1);
      SetStickSetsButton(true);
      return true;
    case 1:
      return Shell()->IsShellIdle() ? NextSubstate(object) : false;
    default:
      MasterState_UnPauseGame(object, 0);
      return true;
  }
}

// A pause that ends without a known reason goes on with the game rather than staying here
// with no pause screen.
void CMasterFlow::MasterState_UnPauseGame(CFlowObjectWithStates* object, int suppress) {
  // The button that closed the menu must not act in the game as well.
  CInputSys::Get()->ClearAllLatchedButtons();
  CGameFlow& game = CGameFlow::Get();
  game.m_bIsUpdateEnabled = true;
  if (!game.IsNetGame()) {
    CAudio::Get()->ResumeAllAudio();
  }
  u32 reason = 0;
  CTable::s_pGlobalTable->TryToGetSysID(kUnpauseReason, reason);
  // Quit changes the state even when suppress is set.
  if (reason == ID("Quit")) {
    object->SetState(ID("MasterState_ExitGame"), 0);
  } else if (reason == ID("Restart")) {
    // With suppress set, Restart also skips InitLogicalGame. Otherwise it goes to InitGame and not
    // LoadGame, so the level assets stay loaded.
    if (suppress == 0) {
      game.InitLogicalGame();
      object->SetState(ID("MasterState_InitGame"), 0);
    }
  } else {
    if (reason != ID("Continue")) {
      SysWarning("Shell has unpaused without setting up a reason!\n");
    }
    if (suppress == 0) {
      object->SetState(ID("MasterState_ProcGame"), 0);
    }
  }
}

bool CMasterFlow::MasterState_ExitGame(CFlowObjectWithStates* object) {
  switch (object->GetSubstate()) {
    case 0:
      return NextSubstate(object);
    case 1:
      // The flow stops counting as in a game and lets go of the network before anything is freed,
      // and the game flow is put in GameState_Idle before its assets go.
      Get()->m_bIsInGame = false;
      Get()->EnableNetworkHandlers(false);
      SetStickSetsButton(true);
      gClearDefaultControlPad(true);
      CGameFlow::Get().SetState(ID("GameState_Idle"), 0);
      CGameFlow::Get().FreeLevelAssets();
      CGameFlow::Get().DestroyPlayerHeaps();
      gPlayCareerFirstEventOutro();
      object->SetSubstate(2);
      return false;
    default:
      return Enter(object, "MasterState_InitFrontend");
  }
}

// Does nothing and never moves on; the flow stays here until other code sets a state.
bool CMasterFlow::MasterState_Nop(CFlowObjectWithStates* object) {
  (void)object;
  return false;
}

// The table is a flat list of character and voice by turns: pair 0 is at indices 0 and 1, pair 2
// at 4 and 5. If the player's voice equals that of pair 1, that character gets "VM4" and the
// result is 2. Without the table or the player's blueprint nothing is changed and the result is 0.
int gMakeUniqueVoicesForHomeGame() {
  CTable* pairs = nullptr;
  CTable* blueprint = gGetCustomPlayerBlueprint();
  if (!CTable::s_pGlobalTable->TryToGetTable(kHomeGameVoices, pairs) || blueprint == nullptr) {
    return 0;
  }
  const u32 voiceKey = ID("Voice");
  const u32 playerVoice = blueprint->GetSysID(voiceKey, false);
  int substituted = 0;
  for (int pair = 0; pair < 3; ++pair) {
    u32 character = 0;
    u32 voice = 0;
    CTable* table = nullptr;
    // A pair with a missing entry, or whose character has no table, is skipped and the others are
    // still handled.
    if (!pairs->TryToGetSysIDByIndex(2 * pair, character) || !pairs->TryToGetSysIDByIndex(2 * pair + 1, voice) ||
        !CTable::s_pGlobalTable->TryToGetTable(character, table)) {
      continue;
    }
    if (voice == playerVoice) {
      voice = ID("VM4");
      substituted = pair + 1;
    }
    table->AddSysID(voiceKey, voice);
  }
  return substituted;
}
