// The betting menubar of the HUD: the four arms shown for the key player's
// choices, and the menubar's claim on the HUD's input.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/PokerHUDObjects.h"
#include "Game/Code/Shell/ShObjMenuQuad.h"
#include "System/Core/SysID.h"

namespace {

u32 ID(const char* name) { return CStringToID(name); }

// Shows (unhidden, focusable) or hides (hidden, unfocusable) a menubar object;
// false when it is missing.
bool ShowItem(const char* name, bool shown) {
  CShObject* object = gHUDObject(name);
  if (object == nullptr) {
    SysMessage("CPokerHUD::BuildMenubar - %s missing\n", name);
    return false;
  }
  gHUDSend(object, shown ? ShMsg().Unhide : ShMsg().Hide);
  gHUDSend(object, shown ? ShMsg().SetFocusable : ShMsg().SetUnfocusable);
  return true;
}

// In the guts games the check arm means staying in. Elsewhere a player who can't open passes
// instead of checking.
const char* CheckLabel(const CPokerGame& game, CPokerPlayer& key) {
  if (game.m_GameType == PG_GUTS || game.m_GameType == PG_INDIAN_GUTS) {
    return "IN";
  }
  return key.PlayerCantOpen() ? "PASS" : "CHECK";
}

}  // namespace

// Choices made ahead of the key player's turn: a call that costs nothing is offered as a check,
// and the fold goes with it. For example, fold, call and raise with 0 to stay in become check and
// raise. With 20 to stay in, or once the key player is the one displayed, the choices come back
// unchanged.
int gAdjustPreMoveChoices(int choices, bool keyDisplayed, int toStayIn) {
  if (!keyDisplayed && (choices & BET_CHOICE_CALL) != 0 && toStayIn == 0) {
    return (choices & ~(BET_CHOICE_FOLD | BET_CHOICE_CALL)) | BET_CHOICE_CHECK;
  }
  return choices;
}

// Without a key player the game's choices are returned as they are, since there is nobody whose
// price to stay in could be asked.
int gMenubarBettingChoices(const CPokerGame& game) {
  const int choices = game.DetermineValidBettingChoices();
  CPokerPlayer* key = game.GetKeyPlayer();
  if (key == nullptr) {
    return choices;
  }
  return gAdjustPreMoveChoices(choices, key == game.GetWhoIsDisplayed(), game.PlayerToStayIn(key));
}

void gResetMenubarRaise(CPokerGame& game) {
  // The clear has to come first; after the increment it would wipe out the step just made.
  game.IncCurrentRaise(RAISE_CLEAR, 1);
  game.IncCurrentRaise(RAISE_INCREMENT, 1);
}

void CPokerHUD::BuildMenubar() {
  CShObjMenuQuad* menu = CShObjMenuQuad::FromObject(gHUDObject("HMenu"));
  CPokerGame* game = gs_Poker.GetGame();
  CPokerPlayer* key = game != nullptr ? game->GetKeyPlayer() : nullptr;
  if (gHUDObject("MainHUD") == nullptr || menu == nullptr || key == nullptr) {
    return;
  }
  // Outside this mode a new menubar starts without the hint button and without the result of an
  // earlier hint.
  if (CCareerManager::Get()->m_HoldemFoldemMode == 0) {
    DisableHintButton();
    HideCFGraphic();
  }
  // For a computer or remote key player the arms are left as they are, and only the selection
  // below is reset.
  if (!key->IsAI() && key->m_bIsLocal) {
    const int choices = gMenubarBettingChoices(*game);
    const bool check = (choices & BET_CHOICE_CHECK) != 0;
    // The label is written only if the item exists and is shown. The raise arm below does the
    // same.
    if (ShowItem("HMenuItem_Check", check) && check) {
      gHUDSetText(ID("CheckString"), CheckLabel(*game, *key));
    }
    ShowItem("HMenuItem_Call", (choices & BET_CHOICE_CALL) != 0);
    // Check and call share the left arm, so one arrow serves both and shows when either is
    // possible.
    ShowItem("HUDleftarrowN", (choices & (BET_CHOICE_CHECK | BET_CHOICE_CALL)) != 0);
    ShowItem("HMenuItem_Allin", (choices & BET_CHOICE_ALLIN) != 0);
    ShowItem("HUDuparrowN", (choices & BET_CHOICE_ALLIN) != 0);
    ShowItem("HMenuItem_Fold", (choices & BET_CHOICE_FOLD) != 0);
    ShowItem("HUDdownarrowN", (choices & BET_CHOICE_FOLD) != 0);
    const bool raise = (choices & BET_CHOICE_RAISE) != 0;
    if (ShowItem("HMenuItem_Raise", raise) && raise) {
      // The first raise of a round opens the betting, hence BET while the count is still 0.
      gHUDSetText(ID("RaiseString"), game->m_NumRaisesThisRound < 1 ? "BET" : "RAISE");
      // The raise arm offers the turn's smallest raise from the start, not the amount to
      // stay in alone.
      gResetMenubarRaise(*game);
    }
    ShowItem("HUDrightarrowN", raise);
    if (raise) {
      // A Limit game's raise is fixed: no amount to move.
      const bool arrows = game->m_LimitType != BETLIMIT_MIN_LIMIT;
      // A missing arrow ends the build here, before the selection is reset.
      if (!ShowItem("RAISEuparrow", arrows) || !ShowItem("RAISEdownarrow", arrows)) {
        return;
      }
    } else if (gHUDObject("RAISEuparrow") == nullptr || gHUDObject("RAISEdownarrow") == nullptr) {
      return;
    }
  }
  // Done last, once the arms are set, so the selection rests on HMenuItem_Dashes and not on one of
  // the four arms.
  menu->SelectItemByName(ID("HMenuItem_Dashes"));
}

// Changes flags only. The claim on the input and the hidden flag are opposites and must be set
// together, here and in WipeOutMenuBar.
void CPokerHUD::SlideInMenuBar() {
  m_bWantsControl[HUD_CONTROL_MENUBAR] = true;
  m_bIsMenubarHidden = false;
}

void CPokerHUD::SlideOutMenuBar() {
  WipeOutMenuBar();
  const CPokerGame* game = gs_Poker.GetGame();
  // In a local session the timer is left alone. WipeOutMenuBar never touches it, so that is the
  // call for dropping the menubar by itself.
  if (game != nullptr && game->m_netMode != SESSION_LOCAL) {
    HideTimer();
  }
}

void CPokerHUD::WipeOutMenuBar() {
  m_bWantsControl[HUD_CONTROL_MENUBAR] = false;
  m_bIsMenubarHidden = true;
}
