// The 169 distinct two-card starting hands ranked best to worst, and the
// chances of each hand category on the flop.
#pragma once

#include "Game/Code/AI/Card.h"
#include "Game/Code/AI/LookupTable.h"

class CHandRanking {
 public:
  eCardFaceValue m_CardFaces[2];  // the higher face first
  bool m_Suited;
  int m_PreFlopChanceTableIndex;  // row of PreFlopChanceTable
};

// The 169 hands, then a terminator with faces -1.
const int gNum2CardHandRankings = 170;
extern const CLookupTable<CHandRanking, gNum2CardHandRankings> gs_All2CardHandRankings;

const int kNumPreFlopChanceRows = 23;
const int kNumPreFlopChanceColumns = 10;
// Of the 19600 flops, how many make each true hand type (high card to royal flush).
extern const u16 PreFlopChanceTable[kNumPreFlopChanceRows][kNumPreFlopChanceColumns];

// The entry, or 0 outside the table.
int gGetPreFlopChanceFromTable(int row, int column);
// The chance row of the hand of rank n + 1; -1 when n is outside 0 to 168.
int gGetPreFlopOutsIndex(int n);
// Rank 1 to 169 of faces high over low, or 170 when no hand matches.
int gGetStartingHandRank(int highFace, int lowFace, bool suited);
