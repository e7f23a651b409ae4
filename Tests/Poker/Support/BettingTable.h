// A table for betting and pot tests: players in chosen seats, each in the game with his
// chips, a variant and a structure, and cards dealt by code.
#pragma once

#include <memory>
#include <vector>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Tests/Poker/PokerTestCards.h"

class CBettingTable {
 public:
  CBettingTable(ePokerGameType type, eBetLimitType limit, std::vector<int> seats, int cash) : m_Game(&m_Session) {
    m_Game.m_GameType = type;
    m_Game.m_LimitType = limit;
    m_Game.m_HighLowGameType = type == PG_RAZZ ? 2 : 1;
    m_Game.m_MinChipSize = 1;
    for (size_t i = 0; i < seats.size(); ++i) {
      m_Players.push_back(std::make_unique<CPokerPlayer>(static_cast<int>(i)));
      CPokerPlayer* p = m_Players.back().get();
      m_Session.m_PlayerList[i] = p;
      m_Game.AddExistingPlayer(p, seats[i]);
      p->InitPlayerForGame(&m_Game, seats[i], cash);
      p->m_bIsLocal = true;
      m_Game.m_TournTotalCash += cash;
    }
    m_Session.m_MaxSessionPlayers = static_cast<int>(seats.size());
    m_Game.FigureNumActivePlayersInCurrentHand();
  }

  // The i-th player created (not the seat).
  CPokerPlayer& Player(int i) { return *m_Players[i]; }
  CPokerPlayer& Seat(int seat) { return *m_Game.m_PlayerList[seat]; }

  // Deals codes ("3C KD 9S") to the player's high hand and, with low aces, his low hand.
  void Deal(CPokerPlayer& p, const char* codes) {
    m_Cards.Deal(p.m_HighHand, codes);
    m_Cards.Deal(p.m_LowHand, codes);
    p.m_HighHand.UpdateOrderedCards();
    p.m_LowHand.UpdateOrderedCards();
  }

  // The player is up, in a betting round, owing the table's bet.
  void MakeUp(CPokerPlayer& p) {
    m_Game.m_GameState = GS_BETTING;
    m_Game.m_WhoIsUp = p.m_PlayerIndex;
    m_Game.m_WhoIsDisplayed = p.m_PlayerIndex;
  }

  CPokerSession m_Session;
  CPokerGame m_Game;
  CTestCards m_Cards;
  std::vector<std::unique_ptr<CPokerPlayer>> m_Players;
};
