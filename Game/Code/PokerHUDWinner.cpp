// The hand's result as the ticker's vital line: who won, or who split the pot.
#include <cstdio>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PlainName.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/Shell/HUDProviders.h"

void CPokerHUD::BuildHandWinnerTickerString() {
  char* text = gVitalTickerString;
  const size_t size = sizeof(gVitalTickerString);
  // This text stands when there is no game or when no case below finds a winner.
  std::snprintf(text, size, "Hand Over");
  const CPokerGame* game = gs_Poker.GetGame();
  if (game != nullptr) {
    const int best = gHUDBestShowdownScore(*game);
    int count = 0;
    const CPokerPlayer* last = nullptr;
    const CPokerPlayer* previous = nullptr;
    for (int i = 0; i < game->m_NumShowdownPlayers && i < kNumSeats; ++i) {
      CPokerPlayer* player = game->GetShowdownPlayer(i);
      // Counts the showdown players whose score equals the best and remembers the last two found,
      // which is enough to name both halves of a two-way split.
      if (player != nullptr && gHUDShownHand(player)->m_Score == best) {
        ++count;
        previous = last;
        last = player;
      }
    }
    const char* half = m_bDisplayHighHand ? "High" : "Low";
    // One player left means that the rest folded, so there is no hand to praise and the text
    // speaks of the pot.
    if (game->m_NumShowdownPlayers < 2) {
      if (last != nullptr) {
        std::snprintf(text, size, "All others fold - %s wins the pot", CPlainName(last->m_Name).c_str());
      }
    } else if (game->m_ExtraShowdowns != 0) {
      if (count >= 2) {
        std::snprintf(text, size, "%d Players Split the %s Pot", count, half);
      } else if (last != nullptr) {
        std::snprintf(text, size, "%s has the Best %s Hand", CPlainName(last->m_Name).c_str(), half);
      }
    } else if (count == 2) {
      // A count of 2 guarantees that both pointers are set. The player found later is named first.
      std::snprintf(text, size, "%s and %s Split the Pot", CPlainName(last->m_Name).c_str(),
                    CPlainName(previous->m_Name).c_str());
    } else if (count > 2) {
      std::snprintf(text, size, "%d Players Split the Pot", count);
    } else if (last != nullptr) {
      std::snprintf(text, size, "%s has the Best Hand", CPlainName(last->m_Name).c_str());
    }
  }
  // Comes after the text is complete, and also runs without a game, so "Hand Over" is announced
  // too.
  TheTicker.SetPendingVitalInfo(TICKER_PENDING_GENERIC, 30000.0f, 0);
}
