// The script functions of the HUD's action buttons, hint button, draw area and
// peek at the hole cards.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/PokerHUDButtons.h"
#include "Game/Code/PokerHUDObjects.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/Shell/HUDScript.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShMorphManager.h"
#include "Shell/Code/ShObjControl.h"
#include "Shell/Code/ShSound.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "Table/Table.h"

// The number of the pad that asked to peek, -1 for no request. HUDRequestPeekAtCards sets it;
// HUDClearRequestPeekAtCards or the release of the button, noticed by
// HUDProcRequestingPeekAtCards, resets it.
int g_iHUDRequestPeekAtCardsPad = -1;

namespace {

const u32 kSecondButtonAction = 0xD68D3EC5;
// The active nudge is added to this, so the abort event also tells which nudge was cut short:
// nudge 5 gives 1205.
const int kAbortEventBase = 1200;
const int kSkipAllAwardsEvent = 6969;
// The commentator's hint lines.
const u32 kHintCheckLine = 0x9A1A65B7;
// Like the other hint lines, a key that is turned into a voice stream by GetVOStream.
const u32 kHintCallLine = 0xDBD9EB2C;
const u32 kHintFoldLine = 0x3B069C1F;
const u32 kHintRaiseLine = 0xC61C9EB2;
const u32 kHintAllInLine = 0x6B520D9C;

u32 ID(const char* name) { return CStringToID(name); }

// A press in the do-nothing mode returns before the button is disabled; the other modes act and
// then disable it, so one press acts once.
void FirstButton(CPokerGame& game, CPokerHUD& hud, int nudge) {
  switch (hud.m_ActionButton1Mode) {
    case ACTION_BUTTON_DO_NOTHING:
      return;
    case ACTION_BUTTON_SKIP_CPU_BETTING:
      game.SetQuickPlay(QUICK_PLAY_SKIPPING);
      CGameFlow::Get().ForceAllPlayersPlayIdleAnim(0);
      break;
    default:
      CGameFlow::Get().m_AbortAIEvent = kAbortEventBase + nudge;
      break;
  }
  hud.DisableActionButton();
}

// Each mode settles for itself what becomes of the button. Skipping the awards disables it,
// showing the cards turns it into a do-nothing button, and the high/low view leaves it active for
// further presses.
void SecondButton(CNamedClass* caller, CPokerGame& game, CPokerHUD& hud, int nudge) {
  switch (hud.m_ActionButton2Mode) {
    case ACTION_BUTTON_SHOW_PREMOVE:
      hud.SlideInMenuBar();
      game.ClearHumanPendingDecision();
      return;
    case ACTION_BUTTON_SHOW_CARDS:
      // Cards can be shown only while the winner is on display; at other times the press is
      // ignored and the mode is kept.
      if (nudge == NS_DISPLAYING_HAND_WINNER) {
        if (CPokerPlayer* key = game.GetKeyPlayer()) {
          key->SetMuckCards(false);
        }
        if (CShObject* object = CShObject::CastToCShObject(caller)) {
          // The lookup goes by position, so children 2 and 3 of the button object must keep their
          // places. Child 3 is asked for only when child 2 exists.
          CShObject* text = object->GetChildByIndex(2);
          gHUDSend(text, ShMsg().Hide);
          gHUDSend(text != nullptr ? object->GetChildByIndex(3) : nullptr, ShMsg().Hide);
        }
        // A second press now ends in the default case and does nothing.
        hud.m_ActionButton2Mode = ACTION_BUTTON_DO_NOTHING;
        hud.UpdateAllPlayerInfoBoxes(true);
      }
      return;
    case ACTION_BUTTON_SKIP_ALL_AWARDS:
      CGameFlow::Get().m_AbortAIEvent = kSkipAllAwardsEvent;
      hud.DisableActionButton();
      return;
    case ACTION_BUTTON_SHOW_HILOW:
      if (game.m_ExtraShowdowns != 0) {
        // This flag selects the hand that gHUDShownHand returns, so it has to flip before the
        // ticker string and the info boxes are rebuilt.
        hud.m_bDisplayHighHand = !hud.m_bDisplayHighHand;
        // The label names the hand that is not on view: once the high hand is displayed, it offers
        // the low one.
        hud.SetActionButton2String(hud.m_bDisplayHighHand ? "View Low Hand" : "View High Hand");
        hud.BuildHandWinnerTickerString();
        hud.UpdateAllPlayerInfoBoxes(true);
        PlayShellSound("CardFlip");
      }
      return;
    default:
      return;
  }
}

// The commentator's line for the advice, 0 for none.
u32 HintLine(ePlayerDecision advice, int toStayIn) {
  // The spoken line must fit the amount to stay in: advice to call with 0 to pay is spoken as a
  // check, and advice to check with 50 to pay as a call.
  if (advice == PD_CALL && toStayIn == 0) {
    return kHintCheckLine;
  }
  if (advice == PD_CHECK && toStayIn != 0) {
    return kHintCallLine;
  }
  switch (advice) {
    case PD_CALL:
      return kHintCallLine;
    case PD_CHECK:
      return kHintCheckLine;
    case PD_FOLD:
      return kHintFoldLine;
    // Bet and raise share one line.
    case PD_RAISE:
    case PD_BET:
      return kHintRaiseLine;
    case PD_ALLIN:
      return kHintAllInLine;
    default:
      return 0;
  }
}

}  // namespace

// Passes the press on by the "Action" id: "Choose" is the first button, kSecondButtonAction the
// second. Other ids, missing params or no running game return 0.
int HUDHandleActionButtonEvent(CNamedClass* caller, CTable* params) {
  CPokerGame* game = gs_Poker.GetGame();
  u32 action = 0;
  if (params == nullptr || game == nullptr || !params->TryToGetSysID(ID("Action"), action)) {
    return 0;
  }
  const int nudge = game->m_Nudge.mActiveNudge;
  if (action == ID("Choose")) {
    FirstButton(*game, *CPokerHUD::Get(), nudge);
    return 1;
  }
  if (action == kSecondButtonAction) {
    SecondButton(caller, *game, *CPokerHUD::Get(), nudge);
    return 1;
  }
  return 0;
}

int HUDHandleHintButtonEvent(CNamedClass*, CTable* params) {
  CPokerGame* game = gs_Poker.GetGame();
  CPokerPlayer* key = game != nullptr ? game->GetKeyPlayer() : nullptr;
  // A key player exists only if there is a game, so testing key first is what allows game to be
  // used in the last condition.
  if (params == nullptr || key == nullptr || game->OkayForHumanHint() == 0) {
    return 0;
  }
  // The hint is spent only when it can be shown.
  CShObject* betOrCall = gHUDObject(kHintBetOrCallGraphic);
  CShObject* fold = gHUDObject(kHintFoldGraphic);
  const CTable* show = CMorphManager::GetMorph(ID("morphShowCFHint"));
  if (betOrCall == nullptr || fold == nullptr || show == nullptr) {
    SysMessage("HUDHandleHintButtonEvent - ERROR! The hint's graphics or morphShowCFHint are missing\n");
    return 0;
  }
  const ePlayerDecision advice = key->GetFinalHintDecision(true);
  // From here on the hint is used up, even if the advice yields no line and nothing is played or
  // shown.
  game->m_AllowHint = HINT_MODE_NONE;
  CPokerHUD::Get()->DisableHintButton();
  // Speech already running is stopped before the hint's own line starts.
  gStopVoiceOver(true);
  const u32 line = HintLine(advice, key->ToStayIn());
  if (line != 0) {
    gPlayVoiceOver(CScriptedEventManager::Get()->m_Vesk.GetVOStream(line), E_VOICE2);
    // Only folding has its own graphic; check, call, bet, raise and all-in share the other one.
    gHUDMorph(advice == PD_FOLD ? fold : betOrCall, show, MIS_FINISHQUEUE);
  }
  return 1;
}

// The focus message and m_iActiveMenu carry the same menu id, so the control and the HUD agree on
// the active menu.
int HUDFocusActionButton(CNamedClass* caller, CTable*) {
  CShObject* control = CShObject::CastToCShObject(caller);
  if (control == nullptr) {
    return 0;
  }
  const u32 menu = ID("TheActionButton");
  control->RecvMessage(CShObjControl::kFocusChangeMessage, static_cast<int>(menu), nullptr, nullptr, false);
  CPokerHUD::Get()->m_iActiveMenu = menu;
  return 1;
}

int HUDInitDrawArea(CNamedClass*, CTable*) {
  CPokerHUD::Get()->InitDrawArea();
  return 1;
}

int HUDHandleHoldDiscardButton(CNamedClass* caller, CTable*) {
  CShObject* button = CShObject::CastToCShObject(caller);
  // Climbs from the button over its box and container to the draw area, whose tag holds the
  // player's index. A missing parent makes the later steps null too, and the test on area catches
  // them all.
  CShObject* box = button != nullptr ? button->m_pParentObject : nullptr;
  CShObject* container = box != nullptr ? box->m_pParentObject : nullptr;
  CShObject* area = container != nullptr ? container->m_pParentObject : nullptr;
  int playerIndex = -1;
  if (area == nullptr || !area->m_cTags.TryToGetInteger(kDrawAreaPlayerTag, playerIndex)) {
    return 0;
  }
  CPokerGame* game = gs_Poker.GetGame();
  CPokerPlayer* player = game != nullptr ? game->GetPlayer(playerIndex) : nullptr;
  const int card = gGetCardIndexByContainer(button);
  // The card index comes from the button's place in the layout, so it is checked against the
  // hand's size before it is used.
  if (player == nullptr || card < 0 || card >= CHand::kMaxCards) {
    return 0;
  }
  player->ToggleCardHoldMode(card);
  // The mode is read back after the toggle, so the label shows what the player object really
  // holds.
  gSetDrawCardLabels(box, button, player->GetCardHoldMode(card) != 0);
  return 1;
}

// Only raises the flag that discarding is done; which cards to keep was settled earlier through
// HUDHandleHoldDiscardButton.
int HUDHandleDrawAcceptButton(CNamedClass*, CTable*) {
  CGameFlow::Get().m_DiscardingDone = 1;
  PlayShellSound("MenuSelect");
  return 1;
}

// Remembers the pad that triggered the script, since only that pad's button is watched afterwards.
// Without a shell manager there is no request.
int HUDRequestPeekAtCards(CNamedClass*, CTable*) {
  const CShManager* shell = CShManager::Get();
  g_iHUDRequestPeekAtCardsPad = shell != nullptr ? shell->m_iInitiatorPadNumber : -1;
  return 1;
}

int HUDClearRequestPeekAtCards(CNamedClass*, CTable*) {
  g_iHUDRequestPeekAtCardsPad = -1;
  return 1;
}

// Meant to be called repeatedly while a request stands: each call checks that A is still held, and
// the first one that finds it released withdraws the request.
int HUDProcRequestingPeekAtCards(CNamedClass* caller, CTable*) {
  const int pad = g_iHUDRequestPeekAtCardsPad;
  if (pad < 0) {
    return 1;
  }
  bool peek = false;
  // A pad number beyond the input channels would index past the pad arrays; peek then stays false
  // and the request is dropped below.
  if (pad < kInputChannels) {
    const CInputSys& input = *CInputSys::Get();
    const u32 a = 1u << PAD_A;
    peek = (input.m_aPads[pad].m_iHeldNowUnmapped & a) != 0;
    // For a pad that drives the pointer, A on the emulated mouse counts as well, but only with the
    // cursor over the calling object.
    if (input.m_aPadEmulatesMouse[pad]) {
      // The pointer holds A over the object.
      const CShObject* object = CShObject::CastToCShObject(caller);
      peek = peek || ((input.m_aMousePad[pad].m_iHeldNowUnmapped & a) != 0 && object != nullptr &&
                      (object->m_uObjectFlags & CShObject::kCursorOverFlag) != 0);
    }
  }
  if (peek) {
    CGameFlow::Get().m_bRequestingPeek = 1;
  } else {
    // Releasing the button forgets the pad, so holding A again does nothing until a new request is
    // made.
    g_iHUDRequestPeekAtCardsPad = -1;
  }
  return 1;
}
