// What whole-game tests and benchmarks check of a table: its chips and whether its game is over.
#pragma once

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"

// The pot and every seated player's stack.
inline int gChipsAtTable(const CPokerGame& game) {
  int chips = game.GetPot(0);
  for (const CPokerPlayer* p : game.m_PlayerList) {
    chips += p != nullptr ? p->GetCash() : 0;
  }
  return chips;
}

// A state from which the table plays no more hands.
inline bool gIsFinalState(ePokerGameState state) {
  return state == GS_WONGAME || state == GS_HOMEGAME_OVER || state == GS_GAME_OVER || state == GS_INACTIVE;
}
