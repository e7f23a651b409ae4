/*
 * Measures how close a set of cards is to a flush, a straight or a straight flush by counting the
 * cards that fit together. The three tests are independent, keep no state and leave the caller's
 * array in its order.
 */
#include "Game/Code/AI/BoardDraws.h"

#include "Game/Code/AI/Hand.h"
#include "System/Core/SysAssert.h"

namespace {

const int kMaxDrawCards = CHand::kMaxScoredCards;

}  // namespace

// Returns the size of the largest suit; on a tie the lower suit value is reported.
int gPossibleFlushTest(CCard* const* cards, int n, int& suit) {
  int counts[CS_MAX_SUITS] = {};
  for (int i = 0; i < n; ++i) {
    if (cards[i]->m_Suit >= CS_CLUBS && cards[i]->m_Suit < CS_MAX_SUITS) {
      ++counts[cards[i]->m_Suit];
    }
  }
  suit = CS_CLUBS;
  for (int s = CS_DIAMONDS; s < CS_MAX_SUITS; ++s) {
    if (counts[s] > counts[suit]) {
      suit = s;
    }
  }
  return counts[suit];
}

int gPossibleStraightTest(CCard* const* cards, int n, int& pos) {
  SysAssert(n >= 0 && n <= kMaxDrawCards, "gPossibleStraightTest - %d cards", n);
  pos = 0;
  if (n == 0) {
    return 0;
  }
  CCard* sorted[kMaxDrawCards];
  for (int i = 0; i < n; ++i) {
    sorted[i] = cards[i];
  }
  // Sorted high to low in a copy, so neighbours in a run differ by 1.
  gOrderCards(sorted, n);
  int run = 1;
  int longest = 0;
  for (int i = 1; i < n; ++i) {
    const int step = sorted[i - 1]->m_Face - sorted[i]->m_Face;
    if (step == 1) {
      ++run;
    } else if (step != 0) {
      // Equal faces neither extend nor break a run: 9-8-8-7 counts as 3.
      if (run > longest) {
        longest = run;
        pos = i - 1;
      }
      run = 1;
    }
  }
  return run > longest ? run : longest;
}

// Cards must come in high to low, as each start card counts only later ones of its suit within
// five faces.
int gPossibleSFTest(CCard* const* cards, int n) {
  int count = 0;
  for (int start = 0; start < n - 1; ++start) {
    const CCard* first = cards[start];
    count = 1;
    for (int k = start + 1; k < n; ++k) {
      if (cards[k]->m_Suit == first->m_Suit && first->m_Face - cards[k]->m_Face < 5) {
        ++count;
      }
    }
    // From a three, four or five downwards, a suited ace can also serve as the low card.
    if (first->m_Face >= CF_THREE && first->m_Face <= CF_FIVE && count > 1) {
      for (int k = 0; k < n; ++k) {
        if (cards[k]->m_Suit == first->m_Suit && cards[k]->m_Face == CF_ACE) {
          ++count;
        }
      }
    }
    if (count > 3) {
      return count;
    }
  }
  return count;
}
