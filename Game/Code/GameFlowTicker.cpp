// The ticker line that opens each hand.
#include <cstdio>

#include "Game/Code/AI/GameTypes.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/GameFlowPredicates.h"
#include "Game/Code/Globals.h"
#include "Game/Code/Ticker.h"
#include "System/Core/SysAssert.h"

namespace {

// Chooses the text shown as a hand begins, either the betting-increase message or a line naming
// the hand, and writes it to the shared gVitalTickerString before queuing the matching kind of
// notice with the ticker. A second routine logs the cash of each occupied seat and pot 0.
const f32 kNewHandSeconds = 6.0f;

void SetPending(eTickerPendingInfo info) {
  if (CTicker* ticker = gGetTicker()) {
    ticker->SetPendingVitalInfo(info, kNewHandSeconds, 0);
  }
}

}  // namespace

// Returns the result of the increase check, whichever text was chosen, and 0 in demo mode or
// without a game.
int gInitNewHandTickerMessage() {
  CPokerGame* game = gs_Poker.GetGame();
  if (gIsDemoMode() != 0 || game == nullptr) {
    return 0;
  }
  // The check writes a message of up to its own size, more than the ticker's line holds.
  char increase[CPokerGame::kTickerMessageSize] = "";
  const int result = game->CheckForBettingIncrease(increase);
  std::snprintf(gVitalTickerString, sizeof gVitalTickerString, "%.*s", static_cast<int>(sizeof gVitalTickerString - 1),
                increase);
  const int handsToIncrease = game->GetNextBlindIncreaseHandNumber() - game->m_NumHands;
  // The increase message stays only when a full interval lies ahead: with an interval of 10, hand
  // 20 and the next increase at 30, 30 - 20 equals 10. Otherwise the text is overwritten below.
  if (result == 3 && handsToIncrease == game->m_BlindHandCountModNumber) {
    SetPending(TICKER_PENDING_BLIND_INCREASE);
  } else {
    const int hand = game->m_NumHands;
    const char* name = gGetGameName(game->m_GameType);
    if (game->m_OverallGameType == PG_HORSE) {
      if (game->HorseGameChangeThisHand(hand) != 0) {
        std::snprintf(gVitalTickerString, sizeof gVitalTickerString, "HORSE - Game has changed to %s", name);
      } else {
        std::snprintf(gVitalTickerString, sizeof gVitalTickerString, "Dealing HORSE Hand #%d - %s", hand, name);
      }
    } else {
      std::snprintf(gVitalTickerString, sizeof gVitalTickerString, "Dealing Hand #%d", hand);
    }
    SetPending(TICKER_PENDING_NEW_HAND);
  }
  SysMessage("CGameFlow - ticker: %s\n", gVitalTickerString);
  return result;
}

void gLogTableCash(const CPokerGame& game) {
  char line[256];
  int length = std::snprintf(line, sizeof line, "CGameFlow - cash after hand %d:", game.m_NumHands);
  // snprintf returns the length it wanted, so a cut-off write can push length past 255; the loop
  // then stops before sizeof line - length could wrap.
  for (int seat = 0; seat < CPokerGame::kMaxSeats && length > 0 && length < static_cast<int>(sizeof line); ++seat) {
    const CPokerPlayer* player = game.GetPlayer(seat);
    if (player != nullptr) {
      length += std::snprintf(line + length, sizeof line - length, " seat %d %d", seat, player->GetCash());
    }
  }
  SysMessage("%s, pot %d\n", line, game.GetPot(0));
}
