#include "Game/Code/PokerHUDTitle.h"

#include <cstdio>
#include <cstring>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUDObjects.h"
#include "System/Core/SysID.h"

void gHUDShowGameTitle(ePokerGameType gameType) {
  const CPokerGame* game = gs_Poker.GetGame();
  char title[96] = "";
  // The names share one buffer: the mixed game's is copied before the next is asked for.
  if (game != nullptr && game->m_OverallGameType == PG_HORSE && gameType != PG_HORSE) {
    std::snprintf(title, sizeof title, "%s - ", gGetGameName(PG_HORSE));
  }
  const size_t used = std::strlen(title);
  std::snprintf(title + used, sizeof title - used, "%s", gGetGameName(gameType));
  gHUDSetText(SYSID("HUDTitle"), title);
}
