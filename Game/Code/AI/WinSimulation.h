// The showdown tally and the win-percentage simulation of all-in players.
// The two share file-static state: one simulation at a time, game thread only.
#pragma once

#include "Game/Code/AI/CardBits.h"

const int kMaxSimulatedPlayers = 10;

// Scores each simulated player's hole cards with the board: the one best player
// gets a win and is returned; several best players each get a tie and -1 is returned.
int tally_score(CCardBits& board, int nPlayers);

// holes: two card indexes per player. Deals out the rest of the board (up to iterations
// random deals before the flop, every card pair on the flop, every card on the
// turn, one tally on a full board) and fills the percentages (each optional). The
// random deals stop early once every percentage's standard error is within that of
// an even chance over iterations deals (many players, each with a small share).
// cardStatus (52): -2 for a known card; otherwise the player whom that card
// alone would make best, or -1 for a tie. Returns the number of unseen cards
// that tie, -1 on a full board or when nHole is not 2.
int CalculateWinPercentages(int nHole, const int* holes, int nBoard, const int* board, int nPlayers, int iterations,
                            int* cardStatus, float* winPct, float* tiePct);
