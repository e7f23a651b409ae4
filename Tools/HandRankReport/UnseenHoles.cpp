/*
 * Evaluates each unmarked pair once, x below y, on a copy of the board; among equal values the
 * first pair found stays.
 */
#include "Tools/HandRankReport/UnseenHoles.h"

SBestUnseenHole gBestUnseenHole(const CCardBits& board, const bool* seen) {
  SBestUnseenHole best = {0, -1, -1};
  for (int x = 0; x < 52; ++x) {
    for (int y = x + 1; y < 52; ++y) {
      if (seen[x] || seen[y]) {
        continue;
      }
      CCardBits set = board;
      set.AddCard(x);
      set.AddCard(y);
      const u32 value = set.Evaluate().m_value;
      if (value > best.m_Value) {
        best = {value, x, y};
      }
    }
  }
  return best;
}
