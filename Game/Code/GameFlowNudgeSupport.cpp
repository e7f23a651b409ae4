// What the nudge handlers share: network-tolerant lookups of parameters.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/PokerHUD.h"
#include "System/Core/SysAssert.h"
#include "Table/Table.h"

bool gIsNetNudgeGame(const CPokerGame& game) { return game.m_netMode != SESSION_LOCAL; }

void gNudgeFault(const CPokerGame& game, const char* message, int value) {
  SysAssert(gIsNetNudgeGame(game), message, value);
  SysWarning(message, value);
}

CTable* gNudgeEntry(CPokerGame& game, unsigned long key, const char* missing) {
  CTable* entry = nullptr;
  if (!game.m_pNudgeParamTable->TryToGetTable(static_cast<u32>(key), entry)) {
    gNudgeFault(game, missing, static_cast<int>(key));
    return nullptr;
  }
  return entry;
}

bool gIsLocalHuman(const CPokerPlayer* player) { return player != nullptr && !player->IsAI() && player->m_bIsLocal; }

// The scripted events' data, which will carry the HUD's keys, is not built yet: the key
// player's turn slides the menubar in here.
void gKeyPlayersTurn(CPokerGame& game, int seat) {
  const CPokerPlayer* player = game.GetPlayer(seat);
  if (player != nullptr && player == game.GetKeyPlayer() && player == game.GetWhoIsDisplayed()) {
    CPokerHUD::Get()->BuildMenubar();
    CPokerHUD::Get()->SlideInMenuBar();
  }
}
