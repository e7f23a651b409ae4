// What follows the showdown: the hand-win sequence and the winner screen, the collector
// chips, the players who went out, the final two and the tournament's winner.
#include <cstdio>

#include "Audio/Music.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AutoSaveManager.h"
#include "Game/Code/CollectorChipDisplay.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/PokerCameraComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowCharacters.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/GameFlowPredicates.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PlainName.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/Ticker.h"
#include "System/Core/SysAssert.h"
#include "Table/Table.h"

namespace {

enum { STEP_START = 0, STEP_WAIT = 1, STEP_WAIT_MORE = 2, STEP_FINISH = 11 };

// Preset into m_AbortAIEvent when the game speed option is nonzero, so the presentation ends as if
// the button had been pressed. The handlers here test the flag only against zero.
const int kAbortHandWinner = 152;
const int kAbortElimination = 154;
const f32 kWinnerScreenSeconds = 7.0f;
const f32 kEliminationSeconds = 12.0f;
const f32 kTournamentWinnerSeconds = 20.0f;
const u32 kComputerPlayerOutEvent = 0x743D375A;
const u32 kEliminationFormat = 0x06A4A865;

void EnableAbortButton(const char* text) {
  CPokerHUD::Get()->EnableActionButton(0.0f, text, ACTION_BUTTON_ABORT, nullptr, ACTION_BUTTON_DO_NOTHING);
}

// The hand-win sequence; the log names the hand it ends.
void StartHandWin(CGameFlow& flow, CPokerGame& game, int gameIndex) {
  flow.StartHandWinSequence();
  SysMessage("CGameFlow - hand %d finished at table %d\n", game.m_NumHands, gameIndex);
  gLogTableCash(game);
}

// The winner screen's buttons: the way on, and the low hand or the key player's cards.
void EnableWinnerButtons(const CPokerGame& game) {
  const char* first = nullptr;
  eActionButtonMode firstMode = ACTION_BUTTON_DO_NOTHING;
  // A net game gets no button to move on, so its winner screen ends by the timer. Otherwise the
  // label depends on whether the game has a winner yet and, if so, on whether it is a championship
  // series event.
  if (!gIsNetNudgeGame(game)) {
    firstMode = ACTION_BUTTON_ABORT;
    first = game.GetGameWinner() == nullptr ? "Continue" : gIsChampionshipSeriesEvent() ? "Awards Ceremony" : "Done";
  }
  const char* second = nullptr;
  eActionButtonMode secondMode = ACTION_BUTTON_DO_NOTHING;
  const CPokerPlayer* key = game.GetKeyPlayer();
  // There is one second button, and extra showdowns take it first. Revealing cards is offered only
  // in net games where at most one player reached the showdown and the key player is still in and
  // has not folded.
  if (game.m_ExtraShowdowns != 0) {
    second = "View Low Hand";
    secondMode = ACTION_BUTTON_SHOW_HILOW;
  } else if (gIsNetNudgeGame(game) && !gIsHeadCardGame(game.m_GameType) && game.m_NumShowdownPlayers <= 1 &&
             key != nullptr && key->m_IsOut <= OS_ABOUT_TO_GO_OUT && !key->m_bIsFolded) {
    second = "Reveal Cards";
    secondMode = ACTION_BUTTON_SHOW_CARDS;
  }
  CPokerHUD::Get()->EnableActionButton(0.0f, first, firstMode, second, secondMode);
}

// The best placed of those who left, anybody rather than the key player.
CPokerPlayer* FeaturedLeaver(const CPokerGame& game) {
  const CPokerPlayer* key = game.GetKeyPlayer();
  // Null when nobody left. A lower m_AwardPlace is better: with places 5, 4 and 3, where 4 is the
  // key player, 5 is kept over 4 and then replaced by 3.
  CPokerPlayer* featured = game.m_NumJustOutPlayers > 0 ? game.m_pJustOutPlayer[0] : nullptr;
  for (int i = 1; i < game.m_NumJustOutPlayers; ++i) {
    CPokerPlayer* other = game.m_pJustOutPlayer[i];
    // If the key player came first in the list, the next leaver replaces them whatever the places.
    // The key player is returned only when they are the sole leaver.
    if (featured == key || (featured->m_AwardPlace > other->m_AwardPlace && other != key)) {
      featured = other;
    }
  }
  return featured;
}

// The ticker's line for one player out, or for the whole table once the game is won.
void AnnounceLeaver(const CPokerGame& game, const CPokerPlayer& player) {
  // Relies on the order of the game states: from GS_WONGAME on, the message is about the table, so
  // the leaver's name and place are not used.
  if (game.GetState() >= GS_WONGAME) {
    snprintf(gVitalTickerString, sizeof(gVitalTickerString), "%s",
             "This table is being dispered - please wait until a seat at another table opens up");
    gGetTicker()->SetPendingVitalInfo(TICKER_PENDING_TABLE_DISPERSED, kEliminationSeconds, 0);
    return;
  }
  const char* format = nullptr;
  // The table's text serves as the format, so it must take a string, an integer and a string in
  // that order: name, place, suffix. The built-in text is used when the entry is absent.
  if (!CTable::s_pGlobalTable->TryToGetString(kEliminationFormat, format)) {
    format = "%s is out in %d%s place";
  }
  snprintf(gVitalTickerString, sizeof(gVitalTickerString), format, CPlainName(player.m_Name).c_str(),
           player.m_AwardPlace, gGetNumberSuffix(player.m_AwardPlace));
  gGetTicker()->SetPendingVitalInfo(TICKER_PENDING_PLAYER_LEAVING, kEliminationSeconds, 0);
}

}  // namespace

// Lets the table's animations finish before the hand-win sequence starts. A skip or a nonzero
// speed option forces the players to idle, but the sequence still waits for the active animation
// count to reach zero.
eNudgeTypes gNudgeNeedHandWinnerScreen(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long,
                                       int gameIndex) {
  CNudge& nudge = game.m_Nudge;
  const int speed = gGetGameSpeedOption();
  switch (nudge.mNudgeSubstate) {
    case STEP_START:
      flow.m_AIEventTimer.m_fTimer = 0.0f;
      if (speed != 0) {
        flow.m_AbortAIEvent = kAbortHandWinner;
      }
      // No skip button when an abort is already pending, nor in a net game.
      if (flow.m_AbortAIEvent == 0 && !gIsNetNudgeGame(game)) {
        EnableAbortButton("Skip");
      }
      nudge.mNudgeSubstate = STEP_WAIT;
      return NUDGE_CONTINUE;
    case STEP_WAIT:
      // The speed option is tested as well as the flag, so at a nonzero speed the idle animation
      // is forced again on each call until the count is zero.
      if (speed != 0 || flow.m_AbortAIEvent != 0) {
        flow.m_AbortAIEvent = 0;
        flow.ForceAllPlayersPlayIdleAnim(0);
      }
      if (flow.m_iActiveAnimations != 0) {
        return NUDGE_NONE;
      }
      StartHandWin(flow, game, gameIndex);
      // The finish is a step of its own, so StartHandWin runs once and is not repeated by later
      // calls.
      nudge.mNudgeSubstate = STEP_FINISH;
      return NUDGE_CONTINUE;
    case STEP_FINISH:
      CPokerHUD::Get()->DisableActionButton();
      return type;
    default:
      return NUDGE_NONE;
  }
}

// Shows the winner screen until the button is pressed or, in games where the timer runs, until
// seven seconds have passed. Either way it waits for a running autosave.
eNudgeTypes gNudgeDisplayingHandWinner(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long, int) {
  CNudge& nudge = game.m_Nudge;
  CPokerHUD* hud = CPokerHUD::Get();
  switch (nudge.mNudgeSubstate) {
    case STEP_START:
      flow.m_AIEventTimer.m_fTimer = 0.0f;
      flow.ShowWorldMesh(0);
      // Bit 0 selects the high hand: values 1 and 3 show it, 2 does not.
      hud->m_bDisplayHighHand = (game.m_HighLowGameType & 1) != 0;
      EnableWinnerButtons(game);
      hud->UpdateAllPlayerInfoBoxes(true);
      hud->UnfocusAllSeats();
      hud->BuildHandWinnerTickerString();
      if (flow.m_pPokerCam == nullptr || !flow.m_pPokerCam->m_bCamModeOverridden) {
        flow.ShowWorldMesh(0);
      }
      nudge.mNudgeSubstate = STEP_WAIT;
      return NUDGE_NONE;
    case STEP_WAIT: {
      const int abort = flow.m_AbortAIEvent;
      // The timer advances only in net, AI and demo games. In any other game it stays at zero, so
      // the screen remains until the player presses the button.
      if (gIsNetNudgeGame(game) || game.m_bAIGame || gIsDemoMode() != 0) {
        flow.m_AIEventTimer.UpdateTimer();
      }
      if (gIsNetNudgeGame(game)) {
        hud->UpdateAllPlayerInfoBoxes(true);
      }
      // Holds the screen while an autosave is in progress. The abort flag is not cleared here, so
      // a press made meanwhile takes effect once the save is over.
      if (CAutoSaveManager::Get()->m_pCurrentProcess != nullptr) {
        return NUDGE_NONE;
      }
      if (flow.m_AIEventTimer.m_fTimer < kWinnerScreenSeconds && abort == 0) {
        return NUDGE_NONE;
      }
      flow.m_AbortAIEvent = 0;
      nudge.mNudgeSubstate = STEP_FINISH;
      return NUDGE_CONTINUE;
    }
    case STEP_FINISH:
      hud->UpdateAllPlayerInfoBoxes(false);
      hud->DisableActionButton();
      hud->ResetHUD();
      return type;
    default:
      return NUDGE_NONE;
  }
}

eNudgeTypes gNudgeNeedCollectorChipScreen(CGameFlow&, CPokerGame& game, eNudgeTypes type, unsigned long, int) {
  CNudge& nudge = game.m_Nudge;
  if (nudge.mNudgeSubstate == STEP_START) {
    // Net games pass straight through: the screen is never opened, so there is nothing to close.
    if (gIsNetNudgeGame(game)) {
      return type;
    }
    gOpenCollectorChipScreen();
    nudge.mNudgeSubstate = STEP_WAIT;
    return NUDGE_NONE;
  }
  // Polled until the display reports that it is done; only then is the screen closed.
  if (nudge.mNudgeSubstate != STEP_WAIT || gIsDisplayingCollectorChips()) {
    return NUDGE_NONE;
  }
  gCloseCollectorChipScreen();
  return type;
}

eNudgeTypes gNudgeDisplayingFinalTwo(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long, int) {
  CNudge& nudge = game.m_Nudge;
  if (nudge.mNudgeSubstate == STEP_START) {
    EnableAbortButton("Fast Forward");
    nudge.mNudgeSubstate = STEP_WAIT;
    return NUDGE_NONE;
  }
  // A missing camera counts as finished, so this nudge then ends on its second call.
  const bool finished = flow.m_pPokerCam == nullptr || flow.m_pPokerCam->IsCamAnimFinished();
  if (nudge.mNudgeSubstate != STEP_WAIT || (!finished && flow.m_AbortAIEvent == 0)) {
    return NUDGE_NONE;
  }
  // The button stays up for the next presentation.
  flow.m_AbortAIEvent = 0;
  // Called whether the player aborted or the camera finished by itself, so both endings leave
  // through the same path.
  flow.SkipFinalTwoSequence();
  return type;
}

// Announces everyone who just went out, plays one scripted event for a featured leaver, then hides
// all the leavers' characters. The steps are separate tests, not a switch, so one call can run
// through several: at a nonzero speed, start, wait and finish all happen in the first call.
eNudgeTypes gNudgeInitPlayerLeaving(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long, int) {
  CNudge& nudge = game.m_Nudge;
  const int speed = gGetGameSpeedOption();
  if (nudge.mNudgeSubstate == STEP_START) {
    if (speed != 0) {
      flow.m_AbortAIEvent = kAbortElimination;
    }
    flow.m_AIEventTimer.m_fTimer = 0.0f;
    flow.m_iNumLeavingPlayers = 0;
    // The cap keeps the list within kMaxSeats entries. A player without a character is still
    // announced but takes no slot, so the stored pointers have no gaps and the later loops need no
    // null test.
    for (int i = 0; i < game.m_NumJustOutPlayers && i < CGameFlow::kMaxSeats; ++i) {
      CPokerPlayer* player = game.m_pJustOutPlayer[i];
      AnnounceLeaver(game, *player);
      if (CPokerPlayerComponent* character = gFindPokerPlayerComponent(player)) {
        flow.m_pLeavingPlayers[flow.m_iNumLeavingPlayers++] = character;
      }
    }
    CPokerPlayer* featured = FeaturedLeaver(game);
    // With no leavers there is nothing to wait for, and the next call goes straight to the finish.
    if (featured == nullptr) {
      nudge.mNudgeSubstate = STEP_FINISH;
      return NUDGE_NONE;
    }
    // The key player's own exit is presented by the human-lost nudge.
    if (featured != game.GetKeyPlayer()) {
      CScriptedEventManager::Get()->SetCurrentEvent(kComputerPlayerOutEvent, gFindPokerPlayerComponent(featured),
                                                    featured->m_PlayerIndex, nullptr);
    }
    if (flow.m_AbortAIEvent == 0) {
      EnableAbortButton("Fast Forward");
    }
    nudge.mNudgeSubstate = STEP_WAIT;
  }
  // Ends on an abort, on a nonzero speed, after twelve seconds, or when the voices are done. The
  // time limit keeps a voice that never reports its end from holding up the game.
  if (nudge.mNudgeSubstate == STEP_WAIT) {
    flow.m_AIEventTimer.UpdateTimer();
    const bool timedOut = flow.m_AIEventTimer.m_fTimer >= kEliminationSeconds;
    if (speed != 0 || flow.m_AbortAIEvent != 0 || timedOut) {
      if (timedOut) {
        SysWarning("+++ WARNING -- timeoutAbort in Elimination Event!!!!!!======\n");
      }
      flow.m_AbortAIEvent = 0;
      gStopVoiceOver(true);
      // Only a presentation that is cut short resets the leavers' animation; one that ends with
      // its voices leaves them as they are until they are hidden.
      for (int i = 0; i < flow.m_iNumLeavingPlayers; ++i) {
        flow.m_pLeavingPlayers[i]->PlayAnimSequence(0);
      }
    } else if (gIsVOPlaying(E_VOICE2) || CScriptedEventManager::Get()->m_Vesk.m_bVOIsPlaying) {
      return NUDGE_NONE;
    }
    nudge.mNudgeSubstate = STEP_FINISH;
  }
  if (nudge.mNudgeSubstate != STEP_FINISH) {
    return NUDGE_NONE;
  }
  // The characters are hidden, not deleted, so their objects still exist after this nudge.
  for (int i = 0; i < flow.m_iNumLeavingPlayers; ++i) {
    flow.m_pLeavingPlayers[i]->GetParentObject()->m_bIsHidden = 1;
  }
  CPokerHUD::Get()->DisableActionButton();
  return type;
}

// Holds the winner display until the button is pressed or twenty seconds have passed. Unlike the
// hand winner screen, the timer runs here in every kind of game.
eNudgeTypes gNudgeDisplayingVornWinner(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long, int) {
  CNudge& nudge = game.m_Nudge;
  if (nudge.mNudgeSubstate == STEP_START) {
    EnableAbortButton("Continue");
    CPokerHUD::Get()->ShowWinner();
    flow.m_AIEventTimer.m_fTimer = 0.0f;
    nudge.mNudgeSubstate = STEP_WAIT;
    return NUDGE_NONE;
  }
  if (nudge.mNudgeSubstate != STEP_WAIT) {
    return NUDGE_NONE;
  }
  const int abort = flow.m_AbortAIEvent;
  flow.m_AIEventTimer.UpdateTimer();
  if (flow.m_AIEventTimer.m_fTimer < kTournamentWinnerSeconds && abort == 0) {
    return NUDGE_NONE;
  }
  // The button stays up for the next presentation.
  flow.m_AbortAIEvent = 0;
  return type;
}
