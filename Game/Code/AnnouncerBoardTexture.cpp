/*
 * Works out what a commentator could say about the shared cards: equal ranks, suits, runs and
 * near-straights, all written to one SBoardTexture. gReadBoardTexture clears the record, finds
 * equal ranks, then takes flush and straight from the possible-hand tests; ScanWindow comes last
 * because it compares its count with t.straight. Cards must come highest first, since equal ranks
 * are found as neighbours.
 */
#include "Game/Code/AnnouncerBoardTexture.h"

#include "Game/Code/AI/BoardDraws.h"
#include "Game/Code/AI/Card.h"

namespace {
// The highest rank a window reaches below a card, and the low ace's rank.
const int kStraightReach = 4;
const int kLowAce = 5;

void ScanWindow(CCard* const* c, int n, SBoardTexture& t) {
  bool hasAce = false;
  for (int i = 0; i < n; ++i) {
    hasAce = hasAce || c[i]->m_Face == CF_ACE;
  }
  int last = 0;
  for (int i = 0; i + 1 < n; ++i) {
    t.window = 1;
    for (int j = i + 1; j < n; ++j) {
      const int d = c[i]->m_Face - c[j]->m_Face;
      // Equal ranks give the same d, so the test against last counts a rank once: from 9, the
      // cards 8 8 7 add two.
      if (d > 0 && d <= kStraightReach && kStraightReach - d != last) {
        ++t.window;
        last = kStraightReach - d;
      }
    }
    const int face = c[i]->m_Face;
    if (face >= CF_THREE && face <= CF_FIVE && hasAce) {
      ++t.window;
      last = kLowAce - face;
    }
    // Four cards in reach without a run of that length mean a gap: 9 8 6 5 has window 4 but run 2.
    if (t.window > 3 && t.window != t.straight) {
      t.inside = true;
      break;
    }
  }
  if (t.window == 5) {
    t.straight = 5;
    t.inside = false;
  }
}
}  // namespace

void gReadBoardTexture(CCard* const* c, int n, SBoardTexture& t) {
  t = SBoardTexture();
  t.n = n;
  t.aceHigh = n > 0 && c[0]->m_Face == CF_ACE;
  int i = 0;
  while (i + 1 < n && c[i]->m_Face != c[i + 1]->m_Face) {
    ++i;
  }
  if (i + 1 < n) {
    t.pairFace = c[i]->m_Face;
    while (i + 1 < n && c[i]->m_Face == c[i + 1]->m_Face) {
      ++t.p1;
      ++i;
    }
    for (; i + 1 < n; ++i) {
      t.p2 += c[i]->m_Face == c[i + 1]->m_Face ? 1 : 0;
    }
  }
  t.flush = gPossibleFlushTest(c, n, t.flushSuit);
  int pos = 0;
  t.straight = gPossibleStraightTest(c, n, pos);
  t.straightFlush = t.flush > 3 ? gPossibleSFTest(c, n) : 0;
  if (t.straight != n) {
    ScanWindow(c, n, t);
  }
}

int gCountBoardFaces(CCard* const* cards, int n, bool jackToKing) {
  const int low = jackToKing ? CF_JACK : CF_QUEEN;
  int count = 0;
  for (int i = 0; i < n; ++i) {
    count += cards[i]->m_Face >= low && cards[i]->m_Face <= low + 2 ? 1 : 0;
  }
  return count;
}
