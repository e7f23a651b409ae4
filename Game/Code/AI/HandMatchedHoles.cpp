// The representative opposing holes of the matched and unmatched hands a board allows:
// quads, full houses, sets and trips, pairs with each kicker, two pair and high cards.
#include "Game/Code/AI/HoleList.h"

namespace {

// FindCard and OtherSuitCard return this when no card fits, and List drops a hole that contains
// it, so callers pass results on without testing them.
const int kNoCard = -1;

// One board's facts and the listing helpers of the sections.
class CMatchedHoles {
 public:
  // The faces are read here from m_pNeededCommCards, where MakeMissingHoles has laid the board's
  // groups of equal faces one after the other. GetPossHandRank later swaps that list for a while,
  // so the sections work from these copies.
  CMatchedHoles(CHand& hand, int extraFirst, int extraSecond, int numSingles, CCard** board)
      : m_Hand(hand), m_Board(board), m_n(0), m_NumSingles(numSingles) {
    while (m_n < 5 && board[m_n] != nullptr) {
      ++m_n;
    }
    m_FlushSuit = gHoleListFlushSuit();
    // The arguments are group sizes less one, with 0 for no group. K K 7 7 2 arrives as 1 and 1,
    // giving sizes 2 and 2, and the second face is read from entry 2, the first seven.
    m_FirstSize = extraFirst > 0 ? extraFirst + 1 : 0;
    m_SecondSize = extraSecond > 0 ? extraSecond + 1 : 0;
    m_FirstFace = m_FirstSize > 0 ? hand.m_pNeededCommCards[0]->m_Face : 0;
    m_SecondFace = m_SecondSize > 0 ? hand.m_pNeededCommCards[m_FirstSize]->m_Face : 0;
    // Clubs, or diamonds when clubs is the flush suit.
    m_LowSuit = m_FlushSuit == CS_CLUBS ? CS_DIAMONDS : CS_CLUBS;
    // The lowest face off the board, in clubs unless clubs is the flush suit.
    int fillerFace = CF_TWO;
    // At most five faces are on the board, so this stops at the seven at the latest. A board of 5
    // 3 2 gives the four.
    while (fillerFace < CF_ACE && FaceOnBoard(fillerFace)) {
      ++fillerFace;
    }
    m_Filler = gCardIndexOf(fillerFace, m_LowSuit);
  }

  void ListAll();

 private:
  bool OnBoard(int index) const {
    for (int i = 0; i < m_n; ++i) {
      if (gPlainCardIndex(m_Board[i]) == index) {
        return true;
      }
    }
    return false;
  }
  bool FaceOnBoard(int face) const {
    for (int i = 0; i < m_n; ++i) {
      if (m_Board[i]->m_Face == face) {
        return true;
      }
    }
    return false;
  }
  // The card of face from suit on, stepping over board cards (and the suit of avoid).
  int FindCard(int face, int suit, int avoid = kNoCard) const {
    for (int step = 0; step < CS_MAX_SUITS; ++step) {
      // The modulo lets SecondCard start one past the last suit and wrap round to the first.
      const int index = gCardIndexOf(face, (suit + step) % CS_MAX_SUITS);
      if (!OnBoard(index) && index != avoid) {
        return index;
      }
    }
    return kNoCard;
  }
  int SecondCard(int face, int first) const { return FindCard(face, gSuitOfIndex(first) + 1, first); }
  // The lowest suit other than a card's own, skipping skipSuit too.
  int OtherSuitCard(const CCard* card, int skipSuit = -1) const {
    for (int suit = CS_CLUBS; suit < CS_MAX_SUITS; ++suit) {
      if (suit != card->m_Suit && suit != skipSuit) {
        return gCardIndexOf(card->m_Face, suit);
      }
    }
    return kNoCard;
  }
  // Listed unless it makes a straight, which has a list of its own.
  void List(int a, int b) {
    if (a == kNoCard || b == kNoCard) {
      return;
    }
    CCard first;
    CCard second;
    first.Init(a);
    second.Init(b);
    const int type = m_Hand.GetPossHandRank(first, second, 2, m_Board);
    if (type != 4 && type != 5) {
      gHoleListAdd(m_Hand, a, b);
    }
  }
  // With three cards of the face on the board there is no second card to find, so List drops the
  // hole.
  void ListPocketPair(int face, int suit) {
    const int first = FindCard(face, suit);
    List(first, SecondCard(face, first));
  }
  const CCard* Single(int i) const { return m_Hand.m_pSingleCards[i]; }
  int SingleFace(int i) const { return Single(i)->m_Face; }

  void FullHouseOnBoard();
  void TripsOnBoard();
  void TwoPairsOnBoard();
  void PairGroup(int face, int firstSingle);
  void OnePairPocketPairs();
  void SingleCards();
  void FourOnBoard();
  void HighCards();
  // (H, L) holes for high faces down to hStop and low faces down to lStop (exclusive).
  void HighLowPairs(int hStop, int lStop);

  CHand& m_Hand;
  CCard** m_Board;
  int m_n;
  int m_NumSingles;
  int m_FlushSuit;
  int m_FirstSize;
  int m_SecondSize;
  int m_FirstFace;
  int m_SecondFace;
  int m_LowSuit;
  int m_Filler;
  bool m_bTwoPairsRan = false;
  bool m_bPocketPairsRan = false;
};

// The board is sorted by descending face, so pairFirst means the pair outranks the trips. On K K 7
// 7 7 a single king turns sevens full into kings full. On K K K 7 7 a seven would change nothing,
// so that hole is skipped. A hand holding two kings itself leaves none for an opponent.
void CMatchedHoles::FullHouseOnBoard() {
  const bool pairFirst = m_FirstSize == 2;
  const int pairFace = pairFirst ? m_FirstFace : m_SecondFace;
  const int tripsFace = pairFirst ? m_SecondFace : m_FirstFace;
  if (pairFirst && gHoleListOwnFaceCount(m_Hand, pairFace) < 2) {
    List(FindCard(pairFace, CS_CLUBS), m_Filler);
  }
  // A pocket pair above the board's pair fills the trips better: on K K K 7 7 that is aces, then
  // queens down to eights. The trips face is stepped over because its fourth card belongs to
  // TripsOnBoard.
  for (int face = CF_ACE; face > pairFace; --face) {
    if (face != tripsFace) {
      ListPocketPair(face, CS_CLUBS);
    }
  }
}

void CMatchedHoles::TripsOnBoard() {
  const int face = m_FirstSize == 3 ? m_FirstFace : m_SecondFace;
  // The fourth card of the face makes quads, unless the hand holds it. ListAll also comes here for
  // a full house on the board.
  if (gHoleListOwnFaceCount(m_Hand, face) == 0) {
    List(FindCard(face, CS_CLUBS), m_Filler);
  }
}

void CMatchedHoles::TwoPairsOnBoard() {
  m_bTwoPairsRan = true;
  const int lower = m_SecondFace;
  const bool five = m_n == 5 && m_NumSingles > 0;
  // On K K 9 7 7 a nine replaces the sevens as the second pair. A single below the lower pair
  // would not improve the two pair, so it gets no hole here.
  if (five && SingleFace(0) > lower) {
    List(FindCard(SingleFace(0), CS_CLUBS), m_Filler);
  }
  const int suit = five && Single(0)->m_Suit == CS_CLUBS ? CS_DIAMONDS : CS_CLUBS;
  for (int face = CF_ACE; face > lower; --face) {
    // A pocket pair above the lower pair makes a better two pair. The single's face is left to
    // SingleCards, where its pocket pair makes a full house, and the higher pair's face to
    // PairGroup.
    if (face != m_FirstFace && !(five && face == SingleFace(0))) {
      ListPocketPair(face, suit);
    }
  }
}

// Two cards of the face are off the board. If the hand holds neither, both together make quads. If
// it holds one, an opponent can still make trips with the other. If it holds both, nothing is left
// to list.
void CMatchedHoles::PairGroup(int face, int lowerPair) {
  const int x = FindCard(face, CS_CLUBS);
  const int y = SecondCard(face, x);
  const int own = gHoleListOwnFaceCount(m_Hand, face);
  if (own == 0) {
    List(x, y);
  }
  if (own >= 2) {
    return;
  }
  // At most eleven faces from the ace, counting those stepped over.
  for (int kicker = CF_ACE; kicker > CF_ACE - 11; --kicker) {
    if (!FaceOnBoard(kicker)) {
      List(x, gCardIndexOf(kicker, m_LowSuit));
    }
  }
  // Trips with a single's face make a full house. A lowerPair of 0 admits each single, and a value
  // above the ace admits none.
  for (int i = 0; i < m_NumSingles; ++i) {
    if (lowerPair == 0 || SingleFace(i) > lowerPair) {
      List(x, OtherSuitCard(Single(i)));
    }
  }
}

void CMatchedHoles::OnePairPocketPairs() {
  m_bPocketPairsRan = true;
  const int singles = m_NumSingles < 3 ? m_NumSingles : 3;
  int suit = CS_CLUBS;
  // Looks for the lowest suit that no single has: singles in clubs and diamonds give hearts. At
  // most three singles lie beside a pair, so spades is free when the three suits before it are
  // taken.
  for (bool taken = true; taken && suit < CS_SPADES;) {
    taken = false;
    for (int i = 0; i < singles; ++i) {
      taken = taken || Single(i)->m_Suit == suit;
    }
    suit += taken ? 1 : 0;
  }
  for (int face = CF_ACE; face >= CF_TWO; --face) {
    bool stepped = face == m_FirstFace;
    for (int i = 0; i < singles; ++i) {
      stepped = stepped || SingleFace(i) == face;
    }
    if (!stepped) {
      ListPocketPair(face, suit);
    }
  }
}

void CMatchedHoles::SingleCards() {
  for (int i = 0; i < m_NumSingles; ++i) {
    const int face = SingleFace(i);
    int suits[2] = {-1, -1};
    for (int suit = CS_CLUBS, found = 0; suit < CS_MAX_SUITS && found < 2; ++suit) {
      // Skipping the single's own suit and the flush suit still leaves at least two suits for the
      // pocket pair that makes a set.
      if (suit != Single(i)->m_Suit && suit != m_FlushSuit) {
        suits[found++] = suit;
      }
    }
    // With one card on the board and two in the hand, just one is left, which is no pair.
    if (suits[1] >= 0 && gHoleListOwnFaceCount(m_Hand, face) < 2) {
      List(gCardIndexOf(face, suits[0]), gCardIndexOf(face, suits[1]));
    }
  }
  for (int i = 0; i < m_NumSingles; ++i) {
    const int face = SingleFace(i);
    // With four suited cards on the board, one more card of that suit makes a flush, so the paired
    // card must avoid it.
    const int avoid = gHoleListMaxMatching() >= 4 ? m_FlushSuit : -1;
    const int x = OtherSuitCard(Single(i), avoid);
    for (int kicker = CF_ACE; kicker >= CF_TWO; --kicker) {
      int lowerSingle = -1;
      for (int j = 0; j < m_NumSingles; ++j) {
        // Remembers a lower single with the kicker's face. On K 9 4 with the nine paired, the four
        // is kept as two pair, while the king is skipped because K-9 was listed on the king's
        // turn. The nine itself is skipped because its pocket pair is listed above.
        lowerSingle = SingleFace(j) == kicker && kicker < face ? j : lowerSingle;
      }
      if (lowerSingle < 0 && FaceOnBoard(kicker)) {
        continue;
      }
      // A kicker of a lower single's face makes two pair.
      int card = gCardIndexOf(kicker, m_LowSuit);
      // The lower single may itself be the chosen card, so the next suit is taken instead.
      if (lowerSingle >= 0 && card == gPlainCardIndex(Single(lowerSingle))) {
        card = gCardIndexOf(kicker, m_LowSuit + 1);
      }
      List(x, card);
    }
  }
  // The two-pair and one-pair sections have already listed their pocket pairs. For other boards
  // they are added here, two suits of each face off the board.
  if (!m_bTwoPairsRan && !m_bPocketPairsRan) {
    for (int face = CF_ACE; face >= CF_TWO; --face) {
      if (!FaceOnBoard(face)) {
        List(gCardIndexOf(face, m_LowSuit), gCardIndexOf(face, m_LowSuit + 1));
      }
    }
  }
}

void CMatchedHoles::FourOnBoard() {
  // On J 9 9 9 9 the jack already plays as the kicker, so the loop stops there and just the ace,
  // king and queen are listed. On a board of four cards the limit of 0 has no effect.
  const int lowest = m_n == 5 && m_NumSingles > 0 ? SingleFace(0) : 0;
  for (int kicker = CF_ACE; kicker >= CF_TWO; --kicker) {
    if (m_n == 5 && kicker <= lowest) {
      break;
    }
    if (kicker != m_FirstFace) {
      // A hole that plays the board's four; no straight can come of it.
      gHoleListAdd(m_Hand, gCardIndexOf(kicker, m_LowSuit), m_Filler);
    }
  }
}

void CMatchedHoles::HighLowPairs(int hStop, int lStop) {
  // Both stops are exclusive, so CF_ACE_LOW lets the low card run down to the deuce. Both cards
  // share m_LowSuit, which is never the flush suit, so a suited hole does not add to the flush.
  for (int high = CF_ACE, steps = 0; high > hStop && steps < 12; --high, ++steps) {
    if (FaceOnBoard(high)) {
      continue;
    }
    for (int low = high - 1; low > lStop && low >= CF_TWO; --low) {
      if (!FaceOnBoard(low)) {
        List(gCardIndexOf(high, m_LowSuit), gCardIndexOf(low, m_LowSuit));
      }
    }
  }
}

// Expects the singles in descending order, since the stops are taken from the end of that list.
// With no single on a board of four or five, such as K K 7 7, no branch runs.
void CMatchedHoles::HighCards() {
  if (m_n == 3) {
    HighLowPairs(CF_ACE_LOW, CF_ACE_LOW);
  } else if (m_NumSingles == 1 && m_n == 4) {
    HighLowPairs(SingleFace(0), CF_ACE_LOW);
  } else if (m_NumSingles == 1 && m_n == 5) {
    for (int kicker = CF_ACE; kicker > SingleFace(0); --kicker) {
      if (!FaceOnBoard(kicker)) {
        List(gCardIndexOf(kicker, m_LowSuit), m_Filler);
      }
    }
  } else if (m_NumSingles >= 2) {
    const int lowest = SingleFace(m_NumSingles - 1);
    const int secondLowest = SingleFace(m_NumSingles - 2);
    // On A K 9 5 3 the high card stops above the five and the low card may go down to the deuce.
    // On K 9 6 3 both cards stay above the three.
    HighLowPairs(m_n == 5 ? secondLowest : CF_ACE_LOW, m_n == 4 ? lowest : CF_ACE_LOW);
  }
}

// The two-pair and one-pair sections must run before SingleCards, which reads their flags to
// decide whether to list pocket pairs. A full house on the board passes through several sections:
// its own, the trips and the pair group.
void CMatchedHoles::ListAll() {
  const bool fullHouse = (m_FirstSize == 3 && m_SecondSize == 2) || (m_FirstSize == 2 && m_SecondSize == 3);
  if (fullHouse) {
    FullHouseOnBoard();
  }
  if (m_FirstSize == 3 || m_SecondSize == 3) {
    TripsOnBoard();
  }
  if (m_FirstSize == 2 && m_SecondSize == 2) {
    TwoPairsOnBoard();
  }
  if (m_FirstSize == 2) {
    PairGroup(m_FirstFace, 0);
  }
  if (m_SecondSize == 2) {
    // The singles above the lower pair make full houses only on a five-card board.
    PairGroup(m_SecondFace, m_n == 5 ? m_SecondFace : CF_ACE + 1);
  }
  if (m_FirstSize == 2 && m_SecondSize == 0 && m_NumSingles > 0) {
    OnePairPocketPairs();
  }
  if (m_FirstSize != 4) {
    SingleCards();
  } else {
    FourOnBoard();
  }
  HighCards();
}

}  // namespace

// The groups must already be in m_pNeededCommCards and the other cards in m_pSingleCards, as
// MakeMissingHoles leaves them.
void CHand::GetMissingMCards(int extraFirst, int extraSecond, int numSingles, CCard** board) {
  CMatchedHoles(*this, extraFirst, extraSecond, numSingles, board).ListAll();
}
