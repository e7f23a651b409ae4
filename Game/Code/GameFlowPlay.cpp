// The play state: the entry of a game, the opening presentation, the network start and the
// frame of play.
#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/CameraComponents.h"
#include "Game/Code/Components/CharacterComponents.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowCharacters.h"
#include "Game/Code/GameFlowPredicates.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/PokerHUD.h"
#include "MatchMaking/CMatchMaking.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"

namespace {

const u32 kHomeGameEvent = 0x6EED9C44;
const u32 kHomeGameCutScene = 0x7A575CBC;
const u32 kCancelledReason = 0xA3662130;
// A second bound on the walk round the seats; the smaller of this and kMaxSeats ends it.
const int kMaxWalkSteps = 30;
const int kLoadingScreenPlayers = 8;
const f32 kFovDegreesToRadians = 0.017454689f;

void Queue(CPokerGame& game, eNudgeTypes type, u32 param) { game.AddExternalEvent(type, param, 0, false); }

}  // namespace

// PlayGameFrame asks this before it silences voices at high game speed, so a new kind of
// presentation with speech has to be added here to be heard in full.
bool IsCutSceneNudge(eNudgeTypes type) {
  return type == NS_DO_INTRO_CAM || type == NS_DISPLAYING_VORN_WINNER || type == NS_HOSTS_TALKING_ONSCREEN ||
         type == NS_PLAY_CUT_SCENE;
}

// A frame in which the session has no focused table does nothing.
bool CGameFlow::GameState_PlayGame(CFlowObjectWithStates* object) {
  CGameFlow& flow = Get();
  const int substate = object->GetSubstate();
  CMusic* music = CMusic::Get();
  // Ambience restarts by itself, but only during play. The pause test keeps a paused game from
  // starting it anew, and a level without ambience stays silent.
  if (substate == 3 && !music->IsPlaying(E_AMBIENT) && !CAudio::ms_bIsPaused) {
    if (const char* ambience = CLevelManager::Get()->GetCurrentLevelAmbience()) {
      music->Play(E_AMBIENT, ambience, false, false, false, 0, false);
    }
  }
  CPokerGame* game = gs_Poker.GetGame();
  // Substate 0 sets up the game and picks 1, 2 or 3. Substate 1 plays the opening nudges, 2 waits
  // for the network start, 3 is play, and 4 hands over to the game over state.
  switch (substate) {
    case 0:
      return game != nullptr ? flow.PlayGameEntry(*game) : false;
    case 1:
      if (game == nullptr) {
        return false;
      }
      // The poker session is not updated in this substate, so no hand advances while the opening
      // is on screen.
      flow.HandleNudges();
      CCompositeObjectManager::Instance()->Update();
      if (CPokerHUD* hud = CPokerHUD::Get()) {
        hud->Update();
      }
      // Tested after the nudges were handled, so play is chosen in the same frame in which the
      // last opening nudge ends.
      if (game->m_Nudge.mActiveNudge == NUDGE_NONE) {
        object->SetSubstate(3);
        return true;
      }
      return false;
    case 2:
      return flow.PlayGameNetworkStart();
    case 3:
      return game != nullptr ? flow.PlayGameFrame(*game) : false;
    case 4:
      object->SetState(SYSID("GameState_GameOver"), 0);
      return true;
    default:
      return false;
  }
}

// Clears what the previous phase left on screen, then chooses the next substate and queues the
// opening. The players are built at once unless the hosts are to speak first.
bool CGameFlow::PlayGameEntry(CPokerGame& game) {
  CPokerHUD* hud = CPokerHUD::Get();
  EndAnnouncersTalking();
  if (hud != nullptr) {
    hud->FadeOutLogo();
    hud->FadeOutAllHelpOverlays();
  }
  StopCollectorChipSequence();
  if (m_pPokerCam != nullptr) {
    if (CAbstractComponent* camera = m_pPokerCam->GetParentObject()->GetComponent(COMPONENT_CAMERA)) {
      CMtx4x4f offset;
      const CVec3f& place = m_NodeManager.m_TableOffsets[0];
      offset.mTrans = CVec4f(place.mAxis[0], place.mAxis[1], place.mAxis[2], 1.0f);
      static_cast<CCameraComponent*>(camera)->SetExtraTransform(offset);
    }
  }

  // Goes false wherever the hosts' nudge is queued: they come on first, and the players' geometry
  // must wait for them.
  bool buildNow = true;
  bool result = true;
  if (gIsDemoMode() != 0) {
    if (gIsKiosk360Version()) {
      Queue(game, NS_HOSTS_TALKING_ONSCREEN, 0);
      buildNow = false;
      SetSubstate(1);
      result = false;
    } else {
      InitGameReady();
      SetSubstate(3);
    }
  } else if (IsNetGame()) {
    SetSubstate(2);
  } else {
    const bool keyEvent = gIsCurrentEventKeyEvent();
    // A key event brings on the hosts only in a fresh game; a restored one skips them. Other
    // events have hosts only in the kiosk version.
    if ((keyEvent && game.m_RestoredGame == 0) || (!keyEvent && gIsKiosk360Version())) {
      Queue(game, NS_HOSTS_TALKING_ONSCREEN, 0);
      buildNow = false;
    }
    const bool careerGame = gIsCareerGame(nullptr) && gInCareerGameArea();
    // The home game's cut scene replaces the intro camera, and its win counter starts again. A
    // restored home game keeps its counter and gets the intro camera.
    if (careerGame && CCareerManager::Get()->m_iCurrentEvent == kHomeGameEvent && game.m_RestoredGame == 0) {
      Queue(game, NS_PLAY_CUT_SCENE, kHomeGameCutScene);
      CScriptedEventManager::Get()->m_Vesk.ResetHGWinCounter();
      m_bIsFirstDealOfHomeGame = 1;
    } else {
      Queue(game, NS_DO_INTRO_CAM, 0);
    }
    // At least one nudge has been queued on this path, and substate 1 plays them, the hosts ahead
    // of the cut scene or camera.
    SetSubstate(1);
  }
  if (buildNow) {
    CShManager* shell = CShManager::Get();
    shell->EnableLoadingScreen(kLoadingScreenPlayers);
    CreatePlayerGeometry();
    RespotAllPlayers();
    ShowAllPlayers();
    shell->DisableLoadingScreen();
  }
  if (IsNetGame()) {
    CheckNetworkGameEntry();
  }
  return result;
}

// The network start: the session runs every table until the host has started it; a
// cancelled session leaves the peer's game.
bool CGameFlow::PlayGameNetworkStart() {
  gs_Poker.Update(0);
  CCompositeObjectManager::Instance()->Update();
  switch (gs_Poker.m_sessionStatus) {
    // The substate stays 2, so this case can run again in later frames. The two tests keep
    // reporting from being stopped twice and a peer that is no longer in the game from being
    // disconnected.
    case STATUS_CANCELLED: {
      CMatchMaking& matchMaking = CMatchMaking::Get();
      if (matchMaking.IsSessionReporting()) {
        matchMaking.StopSessionReporting();
      }
      CNetGamePeer& peer = CNetGamePeer::Get();
      if (peer.GetConnStatus() == CNetGamePeer::IN_GAME) {
        peer.Disconnect(kCancelledReason, false);
      }
      return false;
    }
    case STATUS_STARTED:
    // A session may already be finished when it is first seen here. It takes the same way as a
    // started one, so the start work is not skipped.
    case STATUS_FINISHED:
      OnNetworkGameStarted();
      SetSubstate(3);
      return true;
    default:
      return false;
  }
}

// The session advances first, then the players of every table, then the objects, the camera copy,
// nudges and HUD, so what is drawn follows this frame's game state.
bool CGameFlow::PlayGameFrame(CPokerGame& game) {
  CMatchMaking& matchMaking = CMatchMaking::Get();
  if (matchMaking.GetSessionStatus() == CMatchMakingSession::WAITING_HOST) {
    matchMaking.StartSession();
  }
  // Fast play cuts speech in each frame. At speed 2 a player's line is stopped, but with
  // NS_DO_INTRO_CAM active it is left alone. The pending state is tested too, so speech is spared
  // from the moment the home game's end is due.
  if ((game.GetQuickPlay() != 0 || gGetGameSpeedOption() > 1) && !IsCutSceneNudge(game.m_Nudge.mActiveNudge) &&
      game.GetState() != GS_HOMEGAME_OVER && game.m_PendingGameState != GS_HOMEGAME_OVER) {
    CVoiceAnimComponent::StopPlayingAllVoiceAnims();
    gStopVoiceOver(true);
  }
  gs_Poker.Update(gPokerSessionTimeSlice);

  for (int i = 0; i < gs_Poker.GetNumGames(); ++i) {
    const CPokerGame* table = gs_Poker.GetGame(i);
    if (table == nullptr) {
      continue;
    }
    m_iActiveAnimations = 0;
    int seat = table->m_WhoIsUp;
    for (int step = 0; step < kMaxSeats && step < kMaxWalkSteps; ++step) {
      // The walk starts after the player who is up and ends with him. With nine seats and seat 7
      // up, the order is 8, 0, 1 and so on to 7.
      seat = (seat + 1) % kMaxSeats;
      UpdatePlayer(table->GetPlayer(seat));
    }
  }

  // Fetched again because the update above may have changed the focus or the games; the table
  // passed in must not be relied on from here.
  CPokerGame* focused = gs_Poker.GetGame();
  if (focused == nullptr) {
    return false;
  }
  UpdatePotStack(*focused);
  CCompositeObjectManager::Instance()->Update();
  CScriptedEventManager::Get()->m_Vesk.Update();
  CopyGameCameraToShell();
  if (const int demoMode = gIsDemoMode()) {
    // Any reason other than zero ends the frame here, before nudges and HUD are handled.
    if (const int reason = focused->ShouldDemoEnd(demoMode)) {
      gSetLeaveDemoFlag(reason);
      return false;
    }
  }
  if (CTicker* ticker = gGetTicker()) {
    ticker->Update();
  }
  HandleNudges();
  UpdateHUD();
  if (CPokerHUD* hud = CPokerHUD::Get()) {
    hud->Update();
  }
  return false;
}

// Gives the shell's 3D camera the view of the game camera. It has to run after the objects'
// update, or the shell would lag a frame behind a moving camera.
void CGameFlow::CopyGameCameraToShell() {
  CGfxSys* gfx = CSystem::GetGfxDevice();
  const CCamera* camera0 = gfx != nullptr ? gfx->GetCamera(0) : nullptr;
  if (camera0 == nullptr || camera0->m_Camera == nullptr) {
    return;
  }
  CCamera* shell3D = gfx->GetShell3DCamera();
  shell3D->SetUp(camera0->GetUp());
  shell3D->SetAt(camera0->GetAt());
  shell3D->SetRight(camera0->GetRight());
  shell3D->SetPosition(camera0->GetPosition());
  if (shell3D->m_Camera != nullptr) {
    const CPlatformCamera& from = *camera0->m_Camera;
    CPlatformCamera& to = *shell3D->m_Camera;
    // A field of view of practically zero is not taken over; the shell camera keeps its last
    // usable one.
    if (from.m_HorizFOV > 0.00001f) {
      to.m_HorizFOV = from.m_HorizFOV;
    }
    to.m_NearClip = from.m_NearClip;
    to.m_FarClip = from.m_FarClip;
    // The copied angles and clip planes show only once the projection matrix is rebuilt, which
    // this flag asks for.
    to.m_bUpdateProjectionMatrix = true;
  }
  // The camera holds radians and this call is given degrees: 1.0472 divided by the factor gives
  // about 60.
  gfx->SetShell3DHFOV(camera0->m_Camera->m_HorizFOV / kFovDegreesToRadians);
}
