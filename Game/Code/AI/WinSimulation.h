// The showdown tally and the win-percentage simulation of all-in players. A simulation
// keeps its own hole cards and tallies, so that a table can spread one over two updates
// while another table simulates; game thread only (the deals draw from CardRandom).
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/CardBits.h"

const int kMaxSimulatedPlayers = 10;

class CWinSimulation {
 public:
  CWinSimulation() : m_NumPlayers(0), m_NumBoard(0), m_NumUnseen(0), m_Deals(0), m_Tallies(0), m_bRunning(false) {}

  // holes: two card indexes per player. Sets up the deals of CalculateWinPercentages;
  // false (logged) when nHole is not 2.
  bool Start(int nHole, const int* holes, int nBoard, const int* board, int nPlayers, int iterations);
  // Plays up to maxDeals more of the random deals before the flop (every deal at once on
  // a later board); true once the deals are over.
  bool Run(int maxDeals);
  // Once Run has returned true: fills the percentages (each optional) and cardStatus, and
  // ends the simulation. Returns the number of unseen cards that tie, -1 on a full board.
  int Finish(int* cardStatus, float* winPct, float* tiePct);
  // Ends a simulation without its results.
  void Stop() { m_bRunning = false; }

  bool IsRunning() const { return m_bRunning; }
  int GetNumPlayers() const { return m_NumPlayers; }
  int GetNumBoard() const { return m_NumBoard; }

  // Scores the hole cards of the first nPlayers players with the board (the hole cards
  // of Start): the one best player gets a win and is returned; several best players each
  // get a tie and -1 is returned.
  int tally_score(const CCardBits& board, int nPlayers);

 private:
  void ClearTally();
  // Whether every share is within the stated error after the deals so far.
  bool WithinStatedError() const;

  CCardBits m_HoleCardBits[kMaxSimulatedPlayers];
  int m_Won[kMaxSimulatedPlayers];
  int m_Tied[kMaxSimulatedPlayers];
  CCardBits m_Board;
  static const int kNumCards = 52;
  bool m_bKnown[kNumCards];
  int m_Unseen[kNumCards];
  int m_NumPlayers;
  int m_NumBoard;
  int m_NumUnseen;
  int m_Deals;    // random deals asked for (once on a full board)
  int m_Tallies;  // deals played
  bool m_bRunning;
};

// Deals out the rest of the board (up to iterations random deals before the flop, every
// card pair on the flop, every card on the turn, one tally on a full board) and fills the
// percentages (each optional). The random deals stop early once every percentage's
// standard error is within that of an even chance over iterations deals (many players,
// each with a small share). cardStatus (52): -2 for a known card; otherwise the player
// whom that card alone would make best, or -1 for a tie. Returns the number of unseen
// cards that tie, -1 on a full board or when nHole is not 2.
int CalculateWinPercentages(int nHole, const int* holes, int nBoard, const int* board, int nPlayers, int iterations,
                            int* cardStatus, float* winPct, float* tiePct);
