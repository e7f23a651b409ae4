// A table of a session whose first seats hold session players, game parameters for it,
// and the dirty-group marks of an attached state object.
#pragma once

#include <memory>
#include <vector>

#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"

class CTestTable {
 public:
  explicit CTestTable(int numPlayers) : m_Game(&m_Session) {
    for (int i = 0; i < numPlayers; ++i) {
      m_Players.push_back(std::make_unique<CPokerPlayer>(i));
      m_Session.m_PlayerList[i] = m_Players.back().get();
      m_Game.AddExistingPlayer(m_Players.back().get(), i);
    }
    m_Session.m_MaxSessionPlayers = numPlayers;
  }

  CPokerPlayer& Player(int i) { return *m_Players[i]; }

  CPokerSession m_Session;
  CPokerGame m_Game;
  std::vector<std::unique_ptr<CPokerPlayer>> m_Players;
};

// The defaults with a variant, a structure and its amounts.
inline SGameInitParameters gTestParameters(ePokerGameType type, eBetLimitType limit, int minLimit, int blind,
                                           int ante) {
  SGameInitParameters params;
  params.decisionTimer = 0;
  params.aiGame = 0;
  gInitDefaultGameParameters(&params);
  params.gameType = type;
  params.bettingType = limit;
  params.minLimit = minLimit;
  params.blind = blind;
  params.ante = ante;
  return params;
}

// Attached objects record their marks; this clears them.
inline void gAttachForMarks(CNetStateObject& object) {
  object.m_bIsAttached = true;
  object.m_writeFlags = 0;
}
