// The player's view buttons during play: the ticker's scroll mode, the quick menu, the poker
// tools and hand-ranking overlays, the seats' info boxes, the hole-card peek (the character
// lifts its cards and the camera looks from its eyes) and the first-person view. Betting
// does not pass here: the HUD's menubar talks to the rules directly.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/CharacterBlueprints.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/CameraComponents.h"
#include "Game/Code/Components/CharacterComponents.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/GameFlowCharacters.h"
#include "Game/Code/GameFlowHandCards.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/Ticker.h"
#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"

// Indexed by the game phase; StartDisplayedEvent checks the range before it reads an entry.
const u32 CGameFlow::ms_iEventID_StartHuman_Displayed[kNumTurnPhases] = {0x9F4F63BE, 0xEDD9C256, 0x015D94C2,
                                                                         0xBA128288};

namespace {

const u32 kPeekEvent = 0xA807FCA1;
const u32 kFirstPersonEvent = 0xB766DFF3;
const u32 kDisplayedPreFlopEvent = 0xA03DC8E1;
const u32 kDisplayedBoardEvent = 0x91B5046E;
const u32 kTableViewEvent = 0x95AF02D9;
const u32 kPutCardsDownAnim = 0x98D86E21;
const u32 kIdleSequence = 0x23DB4AEA;
const f32 kPeekNearClip = 1.0f;
const f32 kTableNearClip = 5.0f;
const int kNoButton = -1;

// UpdatePeek walks these in order and EndPeek returns to idle. A block shortens the waits but
// still passes through holding and putting down, so the cleanup in EndPeek is not skipped.
enum ePeekStates { PEEK_IDLE = 0, PEEK_LIFTING = 1, PEEK_HOLDING = 2, PEEK_PUTTING_DOWN = 3 };

// The buttons of one platform. Latched and held sets are read mapped or unmapped as the
// platform's controller has them.
struct SViewButtons {
  int ticker;       // latched mapped, or unmapped with tickerUnmapped; kNoButton: the HUD's request only
  bool tickerUnmapped;
  int tools;        // held mapped
  int ranking;      // held mapped
  int peek;         // latched unmapped to start, held unmapped to keep
  int viewSwitch;   // latched, unmapped on the remote, else mapped
  bool remote;      // the quick menu on B, and the HUD's requests for peek and view
};

const SViewButtons kRemoteButtons = {kNoButton, true, PAD_R, PAD_L, PAD_BACK, PAD_Y, true};
const SViewButtons kHandheldButtons = {PAD_X, true, PAD_L, PAD_ZR, PAD_B, PAD_SUBSTICK, false};
const SViewButtons kPadButtons = {PAD_L, false, PAD_R, PAD_ZR, PAD_B, PAD_SUBSTICK, false};

// Any platform other than the two named here uses the pad's set.
const SViewButtons& Buttons() {
  switch (g_cEngineConfig.m_eEffectivePlatform) {
    case MAJOR_PLATFORM_WII:
      return kRemoteButtons;
    case MAJOR_PLATFORM_PSP:
      return kHandheldButtons;
    default:
      return kPadButtons;
  }
}

// kNoButton is -1, and shifting by a negative count is undefined, so it gets an empty mask. Button
// 3 gives 8.
u32 Bit(int button) { return button == kNoButton ? 0u : 1u << button; }

// A latched press, cleared once read.
bool TakeLatched(u32& latched, int button) {
  // The caller's own word is changed, so of two readers of the same button in one frame only the
  // first sees the press.
  const bool pressed = (latched & Bit(button)) != 0;
  latched &= ~Bit(button);
  return pressed;
}

CCompositeObject* Object(u32 id) { return CCompositeObjectManager::Instance()->GetCompositeObjectByID(id); }

void SetHidden(u32 objectId, bool hidden) {
  if (CCompositeObject* object = Object(objectId)) {
    object->m_bIsHidden = hidden ? 1 : 0;
  }
}

CCameraComponent* GameView(CGameFlow& flow) {
  // Needs m_pPokerCam; UpdateInput asserts it before any of these helpers run.
  return static_cast<CCameraComponent*>(flow.m_pPokerCam->GetParentObject()->GetComponent(COMPONENT_CAMERA));
}

void EnableFreeRotate(CGameFlow& flow, bool enable) {
  if (CCameraComponent* view = GameView(flow)) {
    view->EnableFreeRotate(enable);
  }
}

// The games whose own cards the player wears on his head.
bool IsHeadCardGame(ePokerGameType type) {
  return type == PG_BLINDMANS_BLUFF || type == PG_INDIAN || type == PG_INDIAN_GUTS;
}

bool IsDealerIdle(const CPokerGame& game) {
  CCompositeObject* dealer = Object(gGetDealerID(game.m_SessionGameIndex));
  auto* character =
      dealer != nullptr ? static_cast<CAnimatedCharacterComponent*>(dealer->GetComponent(COMPONENT_ANIMATED_CHARACTER))
                        : nullptr;
  // A scene without a dealer, or a dealer without a character, counts as idle, so it does not
  // block the peek.
  return character == nullptr || character->m_iAnimSequenceID == kIdleSequence;
}

bool IsPeekBlocked(const CPokerGame& game, const CPokerPlayer& key) {
  // Asked before a peek and all through it: in idle it refuses the request, while the cards are up
  // it forces them down, and while a clip runs it ends the wait.
  return !key.IsInGame() || key.m_bIsFolded || key.m_bAllIn || key.m_IsDecided > DECISION_PREMOVE_MADE ||
         !IsDealerIdle(game) || game.GetState() != GS_BETTING || game.m_GameType == PG_5CARD_DRAW ||
         game.m_GameType == PG_JACKSORBETTER_DRAW;
}

// The camera event for whoever the table shows: the key player on his turn, the displayed
// player by phase, or the table itself.
void StartDisplayedEvent(CPokerGame& game, CPokerPlayer& key, CPokerPlayerComponent* keyCharacter) {
  CScriptedEventManager* events = CScriptedEventManager::Get();
  CPokerPlayer* shown = game.GetWhoIsDisplayed();
  // A key player who is displayed but not up falls to the next branch and is treated like any
  // other displayed player. One who is up in a phase outside the table starts no event, and the
  // current one stays.
  if (key.m_bIsUp && shown == &key) {
    if (game.m_GamePhase >= 0 && game.m_GamePhase < CGameFlow::kNumTurnPhases) {
      events->SetCurrentEvent(CGameFlow::ms_iEventID_StartHuman_Displayed[game.m_GamePhase], keyCharacter,
                              key.m_PlayerIndex, nullptr);
    }
  } else if (shown != nullptr) {
    // A phase before the pre-flop or after the river gives 0, which leaves the current event
    // running.
    const u32 event = game.m_GamePhase == GAME_PHASE_PREFLOP ? kDisplayedPreFlopEvent
                      : game.m_GamePhase >= GAME_PHASE_FLOP && game.m_GamePhase <= GAME_PHASE_RIVER
                          ? kDisplayedBoardEvent
                          : 0;
    if (event != 0) {
      events->SetCurrentEvent(event, gFindPokerPlayerComponent(shown), shown->m_PlayerIndex, nullptr);
    }
  } else {
    events->SetCurrentEvent(kTableViewEvent, nullptr, -1, nullptr);
  }
}

void StartPeek(CGameFlow& flow, CPokerGame& game, CPokerPlayer& key, CPokerPlayerComponent* character) {
  CPokerHUD* hud = CPokerHUD::Get();
  // LeaveFirstPerson reads this flag: while it is set, the camera override belongs to the peek and
  // must not be released there.
  character->m_bIsPeeking = true;
  hud->m_bWantsControl[HUD_CONTROL_PEEK_AT_CARDS] = true;
  // The update runs right after the request is raised, so the HUD can act on it in this frame and
  // not the next.
  hud->Update();
  flow.m_pPokerCam->SetCamModeOverridden(true);
  CScriptedEventManager::Get()->SetCurrentEvent(kPeekEvent, character, key.m_PlayerIndex, nullptr);
  // Geometry nearer than the near plane is clipped. Drawing it in from 5 to 1 keeps what lies
  // between those distances, such as cards held before the eyes, in view. EndPeek restores it.
  gSetTableNearClip(flow, kPeekNearClip);
  EnableFreeRotate(flow, false);
  gShowHandHeldCards(flow, game, key);
  // The held prop stands in for the stack on the table, so the two swap visibility here and swap
  // back in EndPeek.
  SetHidden(CGameFlow::ms_iPlayerCardStackNames[key.m_PlayerIndex], true);
  // The camera looks from his eyes: his own head would fill the view.
  gSetHiddenPlayerHeadGeoms(true, gGetPlayerID(key.m_SessionPlayerIndex));
  flow.m_iPeekState = PEEK_LIFTING;
  SysMessage("CGameFlow::UpdateInput - the key player at seat %d lifts his cards\n", key.m_PlayerIndex);
}

void CardsAreUp(CPokerGame& game) {
  CPokerHUD* hud = CPokerHUD::Get();
  // Runs once for each peek, on the step from lifting to holding, including a lift that a block
  // cuts short.
  game.m_bPeekedAtCards = 1;
  hud->UpdateAllPlayerInfoBoxes(false);
  // The button goes off first and comes back only when hints are permitted and OkayForHumanHint
  // returns non-zero.
  hud->DisableHintButton();
  if (game.m_AllowHint != HINT_MODE_NONE) {
    game.m_AllowHint = HINT_MODE_OKAY;
    if (game.OkayForHumanHint() != 0) {
      hud->EnableHintButton(0.0f, HINT_BUTTON_SHOW_HINT);
    }
  }
}

void EndPeek(CGameFlow& flow, CPokerGame& game, CPokerPlayer& key, CPokerPlayerComponent* character) {
  character->m_bIsPeeking = false;
  character->PlayAnimSequence(kIdleSequence);
  CPokerHUD::Get()->m_bWantsControl[HUD_CONTROL_PEEK_AT_CARDS] = false;
  EnableFreeRotate(flow, false);
  // In first person the view still looks from the player's eyes after the peek, so his head stays
  // hidden and the override stays on; only the free rotation that StartPeek took away comes back.
  // Otherwise head, override and camera event all return to the table's view.
  if (flow.m_iCamMode == 1) {
    EnableFreeRotate(flow, true);
    CScriptedEventManager::Get()->SetCurrentEvent(kFirstPersonEvent, nullptr, key.m_PlayerIndex, nullptr);
    if (key.m_bIsUp && game.GetWhoIsDisplayed() == &key) {
      CPokerHUD::Get()->SlideInMenuBar();
    }
  } else {
    gSetHiddenPlayerHeadGeoms(false, gGetPlayerID(key.m_SessionPlayerIndex));
    flow.m_pPokerCam->SetCamModeOverridden(false);
    StartDisplayedEvent(game, key, character);
  }
  gSetTableNearClip(flow, kTableNearClip);
  SetHidden(kHandHeldCardsProp, true);
  SetHidden(CGameFlow::ms_iPlayerCardStackNames[key.m_PlayerIndex], false);
  // A request left standing would lift the cards again on the next frame, since idle starts a peek
  // from this flag.
  flow.m_bRequestingPeek = 0;
  flow.m_iPeekState = PEEK_IDLE;
  SysMessage("CGameFlow::UpdateInput - the key player at seat %d has put his cards down\n", key.m_PlayerIndex);
}

void UpdatePeek(CGameFlow& flow, CPokerGame& game, CPokerPlayer& key, CPad& pad) {
  const SViewButtons& buttons = Buttons();
  // A key player whose character is not in the scene (yet) has no cards to lift.
  CPokerPlayerComponent* character = gFindPokerPlayerComponent(&key);
  // Dropping the request here keeps it from starting a peek later, when the character appears.
  if (character == nullptr) {
    flow.m_bRequestingPeek = 0;
    return;
  }
  const bool blocked = IsPeekBlocked(game, key);
  switch (flow.m_iPeekState) {
    case PEEK_IDLE:
      // The press is taken even when the peek is blocked, and the request is then dropped, not
      // saved: a press made while the dealer is busy does not lift the cards once he is idle.
      if (TakeLatched(pad.m_iLatchedUnmapped, buttons.peek)) {
        flow.m_bRequestingPeek = 1;
      }
      if (flow.m_bRequestingPeek && !blocked) {
        StartPeek(flow, game, key, character);
      } else {
        flow.m_bRequestingPeek = 0;
      }
      break;
    case PEEK_LIFTING:
      if (character->IsAnimationFinished() || blocked) {
        flow.m_iPeekState = PEEK_HOLDING;
        CardsAreUp(game);
        // Holding starts with no request, so from the next frame on, the cards stay up only if the
        // button or the HUD asks again.
        flow.m_bRequestingPeek = 0;
      }
      break;
    case PEEK_HOLDING: {
      const bool held = (pad.m_iHeldNowUnmapped & Bit(buttons.peek)) != 0;
      // Off the remote, the held button alone decides. On the remote a released button leaves the
      // flag as it is, so a request from the HUD counts as well.
      if (!buttons.remote || held) {
        flow.m_bRequestingPeek = held ? 1 : 0;
      }
      if (flow.m_bRequestingPeek && !blocked) {
        // Each request buys one frame. With the flag at 1 the cards stay up and it drops to 0; if
        // nothing sets it before the next frame, the cards go down.
        flow.m_bRequestingPeek = 0;
        break;
      }
      character->PlayScriptedAnimation(kPutCardsDownAnim, -1);
      flow.m_iPeekState = PEEK_PUTTING_DOWN;
    }
      [[fallthrough]];
    // Reached in the same frame as the put-down clip starts, so a blocked peek ends at once
    // without waiting for that clip.
    case PEEK_PUTTING_DOWN:
      if (character->IsAnimationFinished() || IsPeekBlocked(game, key)) {
        EndPeek(flow, game, key, character);
      }
      break;
    default:
      break;
  }
}

void UpdateInfoBoxes(CPokerGame& game, const CPokerPlayer& key) {
  CPokerHUD* hud = CPokerHUD::Get();
  // True only on the key player's own turn. Boxes are faded in only then, and faded out only at
  // other times.
  const bool betting = &key == game.GetWhoIsDisplayed() && game.GetState() == GS_BETTING;
  for (int seat = 0; seat < CGameFlow::kMaxSeats; ++seat) {
    const CPokerPlayer* player = game.GetPlayer(seat);
    const bool shown = hud->m_bPlayerInfoBoxIsShown[seat];
    const bool out = player == nullptr || player->m_IsOut > OS_ABOUT_TO_GO_OUT;
    if (betting) {
      // A player who folded in the current betting round still gets a box; one who folded in an
      // earlier round does not. The test of out comes first because it also covers an empty seat,
      // where player is null.
      if (!shown && !out && (!player->m_bIsFolded || player->m_RoundFolded == game.m_BettingRound)) {
        hud->FadeInPlayerInfoBox(seat);
      }
    } else if (shown) {
      // Outside the key player's turn, before the flop, this drops the boxes of computer and
      // remote players who have not decided anything yet.
      const bool quietOther = !out && player->m_LastDecision <= PD_THINKING &&
                              (player->IsAI() || !player->m_bIsLocal) && game.m_GamePhase <= GAME_PHASE_PREFLOP;
      if (out || player->m_bIsFolded || quietOther) {
        hud->FadeOutPlayerInfoBox(seat);
      }
    }
  }
}

void LeaveFirstPerson(CGameFlow& flow, CPokerGame& game, CPokerPlayer& key) {
  gSetHiddenPlayerHeadGeoms(false, gGetPlayerID(key.m_SessionPlayerIndex));
  EnableFreeRotate(flow, false);
  CPokerPlayerComponent* character = gFindPokerPlayerComponent(&key);
  // During a peek the override stays on. SwitchView sets the mode to 0 after this call, so EndPeek
  // later takes its table branch and releases it.
  if (character != nullptr && !character->m_bIsPeeking) {
    flow.m_pPokerCam->SetCamModeOverridden(false);
  }
  StartDisplayedEvent(game, key, character);
}

void SwitchView(CGameFlow& flow, CPokerGame& game, CPokerPlayer& key, bool cutScene) {
  if (flow.m_iCamMode == 1) {
    // Must come before the mode changes: it undoes the hidden head and the free rotation of the
    // view being left.
    LeaveFirstPerson(flow, game, key);
  }
  // Flips 0 to 1 and 1 to 0. A flip to 1 is forced back to 0 in a cut scene or for an observing
  // player, so neither can enter first person.
  flow.m_iCamMode = 1 - flow.m_iCamMode;
  if (flow.m_iCamMode == 1 && (cutScene || key.m_usage == CPokerPlayer::USAGE_OBSERVING)) {
    flow.m_iCamMode = 0;
  }
  if (flow.m_iCamMode == 0) {
    // A cut scene keeps the camera it has; only the mode number changes.
    if (!cutScene) {
      flow.m_pPokerCam->SetPokerCamMode(PCAM_TOP_DOWN);
    }
  } else {
    flow.m_pPokerCam->SetCamModeOverridden(false);
    CScriptedEventManager::Get()->SetCurrentEvent(kFirstPersonEvent, nullptr, key.m_PlayerIndex, nullptr);
    flow.m_pPokerCam->SetCamModeOverridden(true);
    gSetHiddenPlayerHeadGeoms(true, gGetPlayerID(key.m_SessionPlayerIndex));
    EnableFreeRotate(flow, true);
  }
  flow.ShowWorldMesh(0);
}

}  // namespace

// Runs the view buttons in a fixed order: ticker, quick menu, overlays, info boxes, peek, then the
// view switch. The peek goes before the switch, so a switch in the same frame sees its current
// state. Flags named as requests are a second input beside the buttons, and most are cleared once
// read. The result is 0 on every path.
int CGameFlow::UpdateInput() {
  CPokerGame* game = gs_Poker.GetNumGames() > 0 ? gs_Poker.GetGame() : nullptr;
  if (GetState() != SYSID("GameState_PlayGame") || game == nullptr || gIsDemoMode() == 1) {
    return 0;
  }
  SysAssert(m_pPokerCam != nullptr, "CGameFlow::UpdateInput() - GetPokerCam() returned NULL.\n");
  const SViewButtons& buttons = Buttons();
  CPad& pad = *gGetDefaultControlPad();
  CPokerHUD* hud = CPokerHUD::Get();
  const bool cutScene = gIsAnyCutScene();

  if (buttons.ticker != kNoButton) {
    // With a ticker button, this overwrites whatever the flag held; without one, the flag keeps
    // the request set elsewhere.
    m_bRequestingTickerToggle =
        TakeLatched(buttons.tickerUnmapped ? pad.m_iLatchedUnmapped : pad.m_iLatchedMapped, buttons.ticker) ? 1 : 0;
  }
  if (m_bRequestingTickerToggle && !cutScene) {
    gGetTicker()->ToggleScrollMode();
  }
  // Cleared in a cut scene too, so a toggle asked for then is lost and does not happen afterwards.
  m_bRequestingTickerToggle = 0;

  if (buttons.remote) {
    bool pressed = false;
    // While one of these three is wanted, B is not taken here and its latch stays set for other
    // readers.
    if (!hud->m_bWantsControl[HUD_CONTROL_HELP_INFO] && !hud->m_bWantsControl[HUD_CONTROL_POKER_TOOLS] &&
        !hud->m_bWantsControl[HUD_CONTROL_HAND_RANKING]) {
      CPad& pointer = CInputSys::Get()->m_aMousePad[gGetDefaultControlPadNumber()];
      // Both latches are read into variables before they are combined; inside a single || the
      // second would stay latched whenever the first was pressed.
      const bool onPad = TakeLatched(pad.m_iLatchedUnmapped, PAD_B);
      const bool onPointer = TakeLatched(pointer.m_iLatchedUnmapped, PAD_B);
      pressed = onPad || onPointer;
    }
    if (cutScene || (pressed && hud->m_bWantsControl[HUD_CONTROL_QUICKMENU])) {
      hud->HideQuickMenu();
    } else if (pressed) {
      hud->ShowQuickMenu();
    }
  }

  const CLevelManager* level = CLevelManager::Get();
  // A network game follows the level's setting even in a cut scene; a local game allows the tools
  // outside cut scenes.
  const bool toolsAllowed = level != nullptr && level->IsNetGame() ? level->m_bAllowPokerTools : !cutScene;
  // These read held buttons, not latched ones, so an overlay lasts as long as its button is down.
  const bool tools = (pad.m_iHeldNowMapped & Bit(buttons.tools)) != 0 || (buttons.remote && m_bRequestingPokerTools);
  const bool ranking = (pad.m_iHeldNowMapped & Bit(buttons.ranking)) != 0 || (buttons.remote && m_bRequestingHelp);
  if (tools && toolsAllowed) {
    hud->FadeInHelp(HUD_CONTROL_POKER_TOOLS);
  } else {
    hud->FadeOutHelp(HUD_CONTROL_POKER_TOOLS);
  }
  if (ranking && !cutScene) {
    hud->FadeInHelp(HUD_CONTROL_HAND_RANKING);
  } else {
    hud->FadeOutHelp(HUD_CONTROL_HAND_RANKING);
  }

  // The ticker, menu and overlays above work without a key player; everything below needs one.
  CPokerPlayer* key = game->GetKeyPlayer();
  if (key == nullptr) {
    return 0;
  }
  UpdateInfoBoxes(*game, *key);
  if (!IsHeadCardGame(game->m_GameType)) {
    UpdatePeek(*this, *game, *key, pad);
  }

  bool switchView = false;
  if (!gIsAnySpecialVersion()) {
    if (buttons.remote) {
      switchView = m_bRequestingCameraModeSwitch != 0;
      m_bRequestingCameraModeSwitch = 0;
      // TakeLatched stands on the left of || so that the press is cleared even when the HUD asked
      // for the switch too. In the other order it would stay latched and could switch the view
      // back on the next frame.
      switchView = TakeLatched(pad.m_iLatchedUnmapped, buttons.viewSwitch) || switchView;
    } else {
      switchView = TakeLatched(pad.m_iLatchedMapped, buttons.viewSwitch);
    }
  }
  // Replaces the player's choice: first person is left if it is on, and a press in the table view
  // does nothing. With mode 1 this switches to 0; with mode 0 it gives false.
  if (cutScene || !key->IsInGame()) {
    switchView = m_iCamMode != 0;
  }
  if (switchView) {
    SwitchView(*this, *game, *key, cutScene);
  }
  return 0;
}
