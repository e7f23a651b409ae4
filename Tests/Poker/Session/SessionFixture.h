// A local session made from game parameters, closed with the fixture, and a presenter that
// stands in for the game flow by playing every queued nudge of a table at once.
#pragma once

#include <vector>

#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Table/Table.h"
#include "Tests/Poker/Table/PokerTableFixture.h"

// The defaults with a variant, a structure, the players and their amounts.
inline SGameInitParameters gSessionParameters(ePokerGameType type, int numPlayers, int blind = 20, int ante = 0,
                                              eBetLimitType limit = BETLIMIT_NO_LIMIT, int minLimit = 20) {
  SGameInitParameters params = gTestParameters(type, limit, minLimit, blind, ante);
  params.numPlayers = numPlayers;
  return params;
}

class CSessionFixture {
 public:
  ~CSessionFixture() { m_Session.Close(); }

  CPokerGame& Create(const SGameInitParameters& params) {
    m_Session.CreateSession(&params, SESSION_LOCAL);
    return *m_Session.GetGame(0);
  }

  // Seats holding a player, in seat order.
  static std::vector<int> OccupiedSeats(const CPokerGame& game) {
    std::vector<int> seats;
    for (int seat = 0; seat < CPokerGame::kMaxSeats; ++seat) {
      if (game.m_PlayerList[seat] != nullptr) {
        seats.push_back(seat);
      }
    }
    return seats;
  }

  CPokerSession m_Session;
};

// Plays every pending nudge of the table, recording the kinds and parameters.
class CRecordingPresenter {
 public:
  int Present(CPokerGame& game) {
    int played = 0;
    while (game.m_Nudge.NudgePending() > 0) {
      game.m_Nudge.InitNewNudge(0);
      m_Kinds.push_back(game.m_Nudge.mActiveNudge);
      m_Params.push_back(game.m_Nudge.mActiveParams);
      // The presentation deletes a parameter table once it has used it.
      if (game.m_pNudgeParamTable != nullptr && game.m_pNudgeParamTable->ContainsTable(game.m_Nudge.mActiveParams)) {
        game.m_pNudgeParamTable->Delete(game.m_Nudge.mActiveParams);
      }
      game.m_Nudge.ClearActiveNudge();
      ++played;
    }
    return played;
  }

  int Count(eNudgeTypes kind) const {
    int n = 0;
    for (eNudgeTypes k : m_Kinds) {
      n += k == kind ? 1 : 0;
    }
    return n;
  }

  std::vector<eNudgeTypes> m_Kinds;
  std::vector<u32> m_Params;
};
