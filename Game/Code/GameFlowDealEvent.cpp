// The board's deal shown step by step: the dealer's flop, turn or river, the phase caption
// and the ticker's line, until the dealer is back in his idle or the time runs out.
#include <cstdio>

#include "Audio/Music.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Announcer.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "Game/Code/Components/PokerCameraComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Ticker.h"
#include "System/Core/SysAssert.h"
#include "Table/Table.h"

namespace {

const int kNumDealEvents = 3;
const u32 kIdleSequence = 0x23DB4AEA;
const u32 kAllInShowdownEvent = 0x4FDE8A51;
// The option that keeps the table view while the board is dealt.
const u32 kNoDealViewOption = 0xE67DFD12;
const f32 kCaptionSeconds = 45.0f;
const f32 kOfflineLimit = 20.0f;
const f32 kNetFlopLimit = 8.0f;
const f32 kNetLimit = 6.0f;
// The abort code of a skipped deal is this plus the cards already on the board.
const int kAbortDealBase = 170;

// Kept in the game's mNudgeSubstate, so a deal resumes at its step on the next poll.
enum { DEAL_START = 0, DEAL_WAIT = 1, DEAL_FINISH = 11 };

// cardsShown counts the board before this phase deals: 0 for the flop, 3 for the turn, 4 for the
// river.
struct SDealEvent {
  const char* title;
  int cardsShown;
  u32 startEvent;
  u32 endEvent;
  u32 dealerSequence;
};

const SDealEvent kDealEvents[kNumDealEvents] = {
    {"The Flop", 0, 0x540C08C1, 0x5B75D9B8, 0x335BBC2C},
    {"The Turn", 3, 0xB8885E55, 0xB7F18F2C, 0xDFDFEAB8},
    {"The River", 4, 0xD4C051A5, 0xFD16E1EC, 0x0A1C98D4},
};

// An event of the table as a whole: no character, and -1 for the player index.
void TableEvent(u32 id) { CScriptedEventManager::Get()->SetCurrentEvent(id, nullptr, -1, nullptr); }

}  // namespace

// Polled with phase 0 to 2; false while the deal is showing, true once it has finished. The steps
// are consecutive ifs, not a switch, so one call can run through several: with a nonzero game
// speed the start, the wait and the finish all happen in the first call.
bool CGameFlow::DealEvent(int gameIndex, unsigned long phase) {
  SysAssert(phase < static_cast<unsigned long>(kNumDealEvents),
            "CGameFlow::DealEvent - phaseIndex(%d) must be less than NUM_DEAL_EVENTS(%d)\n", static_cast<int>(phase),
            kNumDealEvents);
  CPokerGame* game = gs_Poker.GetGame(gameIndex);
  SysAssert(game != nullptr, "CGameFlow::DealEvent - no game %d\n", gameIndex);
  const SDealEvent& deal = kDealEvents[phase];
  CCompositeObject* dealerObject = CCompositeObjectManager::Instance()->GetCompositeObjectByID(gGetDealerID(gameIndex));
  auto* dealer = dealerObject != nullptr ? static_cast<CAnimatedCharacterComponent*>(
                                               dealerObject->GetComponent(COMPONENT_ANIMATED_CHARACTER))
                                         : nullptr;
  const int speed = gGetGameSpeedOption();
  const bool offline = game->m_netMode == SESSION_LOCAL;
  CPokerHUD* hud = CPokerHUD::Get();
  int& step = game->m_Nudge.mNudgeSubstate;

  if (step == DEAL_START) {
    m_AIEventTimer.m_fTimer = 0.0f;
    if (speed != 0) {
      // For the turn this gives 170 + 3 = 173. A nonzero code also skips the button and view setup
      // below, and the wait step clears it in the same call.
      m_AbortAIEvent = kAbortDealBase + deal.cardsShown;
    }
    if (game->mNumPlayersInAllInShowDown > 0) {
      TableEvent(kAllInShowdownEvent);
      // Puts the displayed board back to the cards before this deal, for example 4 before the
      // river.
      game->UpdateDisplayedCommunityCards(deal.cardsShown);
      hud->UpdateAllPlayerInfoBoxes(false);
    }
    if (dealer != nullptr) {
      // Must come before the wait step, which takes a dealer in the idle sequence as a finished
      // deal.
      dealer->PlayAnimSequence(deal.dealerSequence);
    }
    step = DEAL_WAIT;
    std::snprintf(gVitalTickerString, sizeof gVitalTickerString, "%s", deal.title);
    gGetTicker()->SetPendingVitalInfo(TICKER_PENDING_GENERIC, kCaptionSeconds, 0);
    hud->ShowPhase(deal.title, 0);
    TableEvent(deal.startEvent);
    if (m_AbortAIEvent == 0) {
      // Only a local game offers the bypass; a network game has to wait for the dealer or the time
      // limit.
      if (offline) {
        hud->EnableActionButton(0.0f, "Bypass Deal", ACTION_BUTTON_ABORT, nullptr, ACTION_BUTTON_DO_NOTHING);
      }
      hud->UnfocusAllSeats();
      if (m_pPokerCam != nullptr && !m_pPokerCam->m_bCamModeOverridden && m_iCamMode == 0 && m_iPeekState == 0 &&
          gGetGameOption(kNoDealViewOption) == 0) {
        ShowWorldMesh(1);
      }
      ForceAllPlayersPlayIdleAnim(1);
    }
  }
  if (step == DEAL_WAIT) {
    m_AIEventTimer.UpdateTimer();
    // 20 seconds offline; in a network game 8 for the flop and 6 for the turn or river.
    const f32 limit = offline ? kOfflineLimit : phase == 0 ? kNetFlopLimit : kNetLimit;
    // The cut-short ending: the dealer is forced back to idle and the voice stopped, since either
    // may still be running. The abort is cleared so it can't cut the next event short.
    if (speed != 0 || m_AbortAIEvent != 0 || m_AIEventTimer.m_fTimer >= limit) {
      m_AbortAIEvent = 0;
      if (dealer != nullptr) {
        dealer->PlayAnimSequence(kIdleSequence);
      }
      gStopVoiceOver(false);
      step = DEAL_FINISH;
    } else if ((dealer == nullptr || dealer->m_iAnimSequenceID == kIdleSequence) &&
               !CMusic::Get()->IsPlaying(E_VOICE2)) {
      // The natural ending needs both an idle dealer and a silent voice channel. Without a dealer
      // the voice alone decides.
      step = DEAL_FINISH;
    } else {
      return false;
    }
  }
  if (step != DEAL_FINISH) {
    return false;
  }
  // Reached by skipped and completed deals alike; it releases the idle animation that the start
  // step may have forced.
  ForceAllPlayersPlayIdleAnim(0);
  UpdatePropsAtFocusedGame();
  hud->UpdateAllPlayerInfoBoxes(false);
  hud->DisableActionButton();
  hud->DisableHintButton();
  hud->HideCFGraphic();
  hud->InitOutsHelpScreen(1);
  TableEvent(deal.endEvent);
  if (gAreAnnouncersAllowed(1) == 1) {
    gStopVoiceOver(false);
    CAnnouncerVOHandler& announcer = CScriptedEventManager::Get()->m_Vesk;
    CTable* reading = nullptr;
    // The order matters: the announcer is asked only with at most one player in an all-in
    // showdown, and the table is looked up only after a result of 1, under the same key the
    // announcer was given.
    if (game->mNumPlayersInAllInShowDown <= 1 && announcer.HandleReadFlop(CAnnouncerVOHandler::kPhraseKey) == 1 &&
        CTable::s_pGlobalTable->TryToGetTable(CAnnouncerVOHandler::kPhraseKey, reading)) {
      announcer.StartHostsVO(reading);
    }
  }
  // The step stays at DEAL_FINISH, so the caller has to reset the substate before the next deal or
  // the finish would run again.
  return true;
}
