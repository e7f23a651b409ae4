// The hand rank that the poker tools show: the hand's place among the representative
// opposing holes of the board (HoleList.h), the number of places and the best of them.
#include "Game/Code/AI/CardBits.h"
#include "Game/Code/AI/HoleList.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/StartingHands.h"

namespace {

const int kMaxBoard = 5;
// A pair of aces in the hand-score layout: the top hand before the flop.
const int kPreFlopTopHand = 0x1EE000;

// How many holes the hand is ahead of, tied with and behind, by the last evaluation.
int gs_Ahead = 0;
int gs_Tied = 0;
int gs_Behind = 0;

CCardBits BoardSet(CCard** board) {
  CCardBits set;
  for (int i = 0; board != nullptr && i < kMaxBoard && board[i] != nullptr; ++i) {
    set.AddCard(gPlainCardIndex(board[i]));
  }
  return set;
}

}  // namespace

int CHand::EvaluateHandRanksQuick(CCard** board) {
  const CCardBits boardSet = BoardSet(board);
  CCardBits mineSet = boardSet;
  for (int i = 0; i < 2; ++i) {
    const int index = gPlainCardIndex(GetCard(i));
    if (index >= 0) {
      mineSet.AddCard(index);
    }
  }
  const int mine = static_cast<int>(mineSet.Evaluate().m_value);
  gs_Ahead = gs_Tied = gs_Behind = 0;
  int best = mine;
  for (int k = 0; k < m_NumPosHoles; ++k) {
    const CCard* hole = gHoleListHole(k);
    CCardBits set = boardSet;
    set.AddCard(hole[0].m_Index);
    set.AddCard(hole[1].m_Index);
    const int value = static_cast<int>(set.Evaluate().m_value);
    m_PossibleHandRankings[k] = value;
    if (value < mine) {
      ++gs_Ahead;
    } else if (value == mine) {
      ++gs_Tied;
    } else {
      ++gs_Behind;
      best = value > best ? value : best;
    }
  }
  if (gs_Tied == 0) {
    m_PossibleHandRankings[m_NumPosHoles] = mine;
  }
  return best;
}

void CHand::DetermineHandRanking(CCard** board) {
  m_CCCount = 0;
  while (board != nullptr && m_CCCount < kMaxBoard && board[m_CCCount] != nullptr) {
    ++m_CCCount;
  }
  int rank = 0;
  int numRanks = 0;
  int top = 0;
  if (m_CCCount == 0) {
    ScoreMyHand(board);
    rank = ScoreMyHoleCards(numRanks);
    top = kPreFlopTopHand;
    if (m_pPlayer != nullptr) {
      m_pPlayer->SetPreFlopHandRank(rank);
    }
  } else {
    MakeMissingHoles(board);
    top = EvaluateHandRanksQuick(board);
    rank = gs_Behind + 1;
    numRanks = m_NumPosHoles + (gs_Tied == 0 ? 1 : 0);
  }
  if (m_pPlayer != nullptr) {
    m_pPlayer->SetHandRank(rank);
    m_pPlayer->SetMaxNumHandRank(numRanks);
    m_pPlayer->SetTopHandRank(top);
  }
  if (m_CCCount == 0) {
    return;
  }
  // Best first: an insertion sort of at most 500 values.
  for (int i = 1; i < numRanks; ++i) {
    const int value = m_PossibleHandRankings[i];
    int j = i;
    for (; j > 0 && m_PossibleHandRankings[j - 1] < value; --j) {
      m_PossibleHandRankings[j] = m_PossibleHandRankings[j - 1];
    }
    m_PossibleHandRankings[j] = value;
  }
}
