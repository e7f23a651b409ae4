// A table whose players have put chips into the hand, with a showdown ranking given by
// score (best first) rather than by cards.
#pragma once

#include <initializer_list>

#include "Tests/Poker/Support/BettingTable.h"

class CPotTable : public CBettingTable {
 public:
  CPotTable(std::vector<int> cash, int chipSize, ePokerGameType type = PG_TEXAS_HOLD_EM)
      : CBettingTable(type, BETLIMIT_NO_LIMIT, Seats(cash.size()), 0) {
    m_Game.m_MinChipSize = chipSize;
    m_Game.m_BettingRound = 0;
    for (size_t i = 0; i < cash.size(); ++i) {
      Player(static_cast<int>(i)).InitCash(cash[i]);
      Player(static_cast<int>(i)).SetIsOut(OS_STILL_PLAYING);
    }
  }

  // Player i puts amount into the pot (all in when it is his last chip).
  void Put(int i, int amount) { Player(i).PlaceBet(amount, false); }

  // The current showdown list: the players in order with their hand scores.
  void Rank(int type, std::initializer_list<std::pair<int, int>> entries) {
    m_Game.m_NumShowdownPlayers = static_cast<int>(entries.size());
    m_Game.SetShowdownType(type, type == 0);
    int n = 0;
    for (const auto& entry : entries) {
      CPokerPlayer& p = Player(entry.first);
      p.SetCurrentHand(type == 0);
      p.GetCurrentHand()->m_bLowBallHand = type == 1;
      p.GetCurrentHand()->m_Score = entry.second;
      m_Game.SetShowdownPlayer(n++, &p);
    }
  }

  int Won(int i) { return Player(i).m_WinAmount; }
  int Layer(int layer) const { return m_Game.mPot.m_SidePotTotals[0][layer]; }

 private:
  static std::vector<int> Seats(size_t n) {
    std::vector<int> seats;
    for (size_t i = 0; i < n; ++i) {
      seats.push_back(static_cast<int>(i) * 2 % 9);
    }
    return seats;
  }
};
