/*
 * Holds a player's cards and scores the best poker hand they make with the community cards. Cards
 * are kept twice, in deal order and sorted by face; ScoreMyHand joins the sorted ones with the
 * community cards, and ScoreAnyHand tries the five-card combinations through TryCombination and
 * DetermineHandRank. The best result so far lives in the working score, working type and
 * m_pBestCards, which scoring calls share and overwrite, so ScoreMyHand copies the outcome to
 * m_Score and m_Type. When SetUp2CardHoles has filled all the two-card holes, exactly two hole
 * cards are used.
 */
#include "Game/Code/AI/Hand.h"

#include <cstring>

#include "Game/Code/AI/StartingHands.h"
#include "System/Core/SysAssert.h"

namespace {

// The face that must follow an ace for an ace-low straight of that many cards.
const int gLowStraightHighCard[6] = {0, 0, 2, 3, 4, 5};

// Position alone picks the shift of each face, so the cards must already be in order of
// significance.
int PackScore(int type, CCard* const* cards, int n) {
  int score = type << kHandScoreTypeShift;
  for (int i = 0; i < n && i < 5; ++i) {
    score |= cards[i]->m_Face << scoreShiftValues[i];
  }
  return score;
}

// best needs room for n + 1 entries: the null after the last card is where CardIsInWinningHand
// stops.
void CopyBestCards(CCard** best, CCard* const* cards, int n) {
  for (int i = 0; i < n; ++i) {
    best[i] = cards[i];
  }
  best[n] = nullptr;
}

int CountCards(CCard* const* cards) {
  int n = 0;
  while (cards != nullptr && cards[n] != nullptr) {
    ++n;
  }
  return n;
}

// The face of a card read through its index (a low ace counts as an ace).
int FaceByIndex(const CCard* card) {
  const int index = card->m_Index;
  return (index >= 0 && index < CCard::MAX_CARD_INDEXES) ? gAllCardFaces[index] : card->m_Face;
}

}  // namespace

HiLoOwnerFunc CHand::ms_pfnOwnerPlaysHiLo = nullptr;

// Bubble sort by descending face, in place. The strict comparison keeps equal faces in their order
// and lets the loop end; swapping equals would repeat for ever.
void gOrderCards(CCard** cards, int n) {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = 0; i + 1 < n; ++i) {
      if (cards[i]->m_Face < cards[i + 1]->m_Face) {
        CCard* swap = cards[i];
        cards[i] = cards[i + 1];
        cards[i + 1] = swap;
        swapped = true;
      }
    }
  }
}

CHand::CHand()
    : m_CardCount(0),
      m_NumCardsDiscarded(-1),
      m_NumCardsHeld(-1),
      m_Score(0),
      m_Type(HT_HIGHCARD),
      m_WorkingScore(0),
      m_WorkingType(HT_HIGHCARD),
      m_Num2CardsHoles(0),
      m_Best2CardHoleIndex(0),
      m_NumNeededCommCards(0),
      m_NumSingleCards(0),
      m_PossibleHandRankings(),
      m_HandStatus(0),
      m_pPlayer(nullptr),
      m_Strength(0.0f),
      m_EffectiveStrength(0.0f),
      m_ExtendedStrength(0.0f),
      m_FullStrength(0.0f),
      m_Potential(0.0f),
      m_PosHolesStartIndex(0),
      m_NumPosHoles(0),
      m_CCCount(0),
      m_EvaluatorState(0),
      m_Combinations(0),
      m_PlayerRank(0),
      m_bLowBallHand(false),
      m_WildCardType(WILD_NOTHING),
      m_RandomWildCardFace(CF_NONE) {
  ClearHand(1);
}

void CHand::ClearHand(int clearHolds) {
  m_CardCount = 0;
  for (int i = 0; i < kCardSlots; ++i) {
    m_Hand[i] = nullptr;
    m_OrderedHand[i] = nullptr;
    m_pBestCards[i] = nullptr;
    m_pNeededCommCards[i] = nullptr;
    m_pSingleCards[i] = nullptr;
  }
  Clear2CardHoles();
  if (clearHolds != 0) {
    ClearCardHoldArray(false);
  }
}

void CHand::Discard() {
  ClearHand(1);
  m_Score = 0;
  m_Type = HT_HIGHCARD;
  m_Strength = 0.0f;
  m_EffectiveStrength = 0.0f;
  m_PosHolesStartIndex = 0;
  m_NumPosHoles = 0;
  m_CCCount = 0;
  m_EvaluatorState = 0;
  m_Combinations = 0;
  m_PlayerRank = 0;
}

// The count must be below kMaxCards on entry, because a null is written after the new card in both
// arrays. m_Hand keeps the deal order; only m_OrderedHand is sorted.
void CHand::DealCard(CCard* card) {
  SysAssert(m_CardCount < kMaxCards, "CHand::DealCard - hand already holds %d cards", m_CardCount);
  m_Hand[m_CardCount] = card;
  m_OrderedHand[m_CardCount] = card;
  ++m_CardCount;
  m_Hand[m_CardCount] = nullptr;
  m_OrderedHand[m_CardCount] = nullptr;
  gOrderCards(m_OrderedHand, m_CardCount);
}

// Only the deal-order array changes. Scoring reads m_OrderedHand, so UpdateOrderedCards must
// follow the replacements; an index outside the hand is ignored.
void CHand::ReplaceCard(CCard* card, int i) {
  SysAssert(m_CardCount <= kMaxCards, "CHand::ReplaceCard - hand claims %d cards", m_CardCount);
  if (i >= 0 && i < m_CardCount) {
    m_Hand[i] = card;
  }
}

CCard* CHand::GetCard(int i) const {
  SysAssert(i < kMaxCards, "CHand::GetCard - card %d", i);
  return (i >= 0 && i < m_CardCount) ? m_Hand[i] : nullptr;
}

CCard* CHand::GetOrderedCard(int i) const {
  SysAssert(i < kMaxCards, "CHand::GetOrderedCard - card %d", i);
  return (i >= 0 && i < m_CardCount) ? m_OrderedHand[i] : nullptr;
}

void CHand::UpdateOrderedCards() {
  for (int i = 0; i < m_CardCount; ++i) {
    m_OrderedHand[i] = m_Hand[i];
  }
  m_OrderedHand[m_CardCount] = nullptr;
  gOrderCards(m_OrderedHand, m_CardCount);
}

bool CHand::TestForValidCards() const {
  SysAssert(m_CardCount <= kMaxCards, "CHand::TestForValidCards - hand claims %d cards", m_CardCount);
  auto valid = [](const CCard* card) {
    return card != nullptr && card->m_Index >= CCard::CI_2C && card->m_Index <= CCard::CI_AS;
  };
  for (int i = 0; i < m_CardCount; ++i) {
    if (!valid(m_Hand[i]) || !valid(m_OrderedHand[i])) {
      return false;
    }
  }
  return true;
}

// Makes every pair of the first n sorted cards: 4 cards give 4 x 3 / 2 = 6 pairs. The pairs are
// copies of the pointers, so they have to be set up again after the hand changes.
int CHand::SetUp2CardHoles(int n) {
  SysAssert(n >= 0 && n <= 4, "CHand::SetUp2CardHoles - %d cards", n);
  Clear2CardHoles();
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      m_2CardsHoles[m_Num2CardsHoles][0] = m_OrderedHand[i];
      m_2CardsHoles[m_Num2CardsHoles][1] = m_OrderedHand[j];
      ++m_Num2CardsHoles;
    }
  }
  return m_Num2CardsHoles;
}

void CHand::Clear2CardHoles() {
  for (int i = 0; i < kMaxTwoCardHoles; ++i) {
    m_2CardsHoles[i][0] = nullptr;
    m_2CardsHoles[i][1] = nullptr;
  }
  m_Num2CardsHoles = 0;
  m_Best2CardHoleIndex = 0;
}

bool CHand::CardIsInWinningHand(const CCard* card) const {
  if (card == nullptr) {
    return false;
  }
  for (int i = 0; i < kCardSlots && m_pBestCards[i] != nullptr; ++i) {
    // Cards are compared by index, so a different object for the same card also matches.
    if (m_pBestCards[i]->m_Index == card->m_Index) {
      return true;
    }
  }
  return false;
}

void CHand::ClearCardHoldArray(bool held) {
  memset(m_CardHoldMode, held ? 1 : 0, sizeof(m_CardHoldMode));
  m_NumCardsDiscarded = -1;
  m_NumCardsHeld = -1;
}

// Hold flags go by deal position, so the sorted position is translated by finding the same pointer
// in m_Hand. An index outside the hand leaves card null, which skips the loop and ends in the
// message.
void CHand::SetOrderedCardHeld(int i) {
  const CCard* card = (i >= 0 && i < m_CardCount) ? m_OrderedHand[i] : nullptr;
  for (int p = 0; card != nullptr && p < m_CardCount; ++p) {
    if (m_Hand[p] == card) {
      m_CardHoldMode[p] = 1;
      return;
    }
  }
  SysMessage("\nERROR - OrderCard(%d) is NOT in Hand!!!\n\n", i);
}

int CHand::FigureNumCardsHeld() const {
  int held = 0;
  for (int p = 0; p < m_CardCount; ++p) {
    held += m_CardHoldMode[p] != 0 ? 1 : 0;
  }
  return held;
}

int CHand::FigureNumCardsDiscarded() const { return m_CardCount - FigureNumCardsHeld(); }

// Sets the type from the sizes of the groups of equal faces and moves larger groups to the front:
// K 7 7 4 2 becomes 7 7 K 4 2, a pair. With no two faces equal it returns false and leaves the
// order alone, and DetermineHandRank can then look for straights and flushes.
bool CHand::CheckForMatchingFaces(CCard** cards, ePokerHandType& type, int n) const {
  SysAssert(n <= 5, "CHand::CheckForMatchingFaces - %d cards", n);
  // Counts by face, and the type the group sizes make.
  int counts[CF_MAX_CARD_FACES] = {};
  for (int i = 0; i < n; ++i) {
    const int face = cards[i]->m_Face;
    if (face >= CF_ACE_LOW && face <= CF_ACE) {
      ++counts[face];
    }
  }
  int pairs = 0;
  int largest = 1;
  for (int i = 0; i < n; ++i) {
    const int face = cards[i]->m_Face;
    const int count = (face >= CF_ACE_LOW && face <= CF_ACE) ? counts[face] : 1;
    // Each group is met count times: count a pair once.
    pairs += count == 2 ? 1 : 0;
    largest = count > largest ? count : largest;
  }
  pairs /= 2;
  switch (largest) {
    case 1: type = HT_HIGHCARD; return false;
    case 2: type = pairs >= 2 ? HT_TWOPAIR : HT_PAIR; break;
    case 3: type = pairs >= 1 ? HT_FULLHOUSE : HT_THREEOFAKIND; break;
    case 4: type = HT_FOUROFAKIND; break;
    default: type = HT_FIVEOFAKIND; break;
  }
  // Significance order: larger groups first, each group in the order met
  // (the cards come sorted by descending face).
  CCard* grouped[5];
  int next = 0;
  for (int size = largest; size >= 1; --size) {
    for (int i = 0; i < n; ++i) {
      const int face = cards[i]->m_Face;
      int count = (face >= CF_ACE_LOW && face <= CF_ACE) ? counts[face] : 1;
      count = count > 4 ? 4 : count;
      if (count == (size > 4 ? 4 : size)) {
        grouped[next++] = cards[i];
      }
    }
  }
  for (int i = 0; i < n; ++i) {
    cards[i] = grouped[i];
  }
  return true;
}

// Sorts and regroups the passed array itself, so TryCombination and ScoreAnyHand hand in a copy.
// shortHands allows straights and flushes with fewer than five cards; without it a shorter hand is
// ranked by its matching faces alone.
void CHand::DetermineHandRank(CCard** cards, int& score, ePokerHandType& type, int n, int shortHands) const {
  type = HT_HIGHCARD;
  if (shortHands != 0 && n == 1) {
    score = cards[0]->m_Face << scoreShiftValues[0];
    return;
  }
  if (n > 5) {
    SysMessage("\n ==== WARNING -  DetermineHandRank using %d cards - adjusting to 5\n\n", n);
    n = 5;
  }
  gOrderCards(cards, n);
  // CheckForMatchingFaces has to run before the later conditions, since it also sets the type and
  // the card order for short and lowball hands. In lowball, straights and flushes are not
  // recognised, but pairs still count.
  if (n >= 2 && !CheckForMatchingFaces(cards, type, n) && (n == 5 || shortHands != 0) && !m_bLowBallHand) {
    bool flush = true;
    for (int i = 1; i < n; ++i) {
      flush = flush && cards[i]->m_Suit == cards[0]->m_Suit;
    }
    const int top = cards[0]->m_Face;
    // The faces all differ here and are sorted, so a spread of n - 1 means they are consecutive: 9
    // 8 7 6 5 gives 9 - 5 = 4.
    if (top - cards[n - 1]->m_Face == n - 1) {
      type = flush ? (top == CF_ACE ? HT_ROYALFLUSH : HT_STRAIGHTFLUSH) : HT_STRAIGHT;
    } else if (top == CF_ACE && cards[1]->m_Face == gLowStraightHighCard[n]) {
      // A 5 4 3 2 fails the spread test, so the face after the ace decides. The ace stays first in
      // the packed score, and only the type marks the hand as ace-low.
      type = flush ? HT_STRAIGHTFLUSH_ACELOW : HT_STRAIGHT_ACELOW;
    } else if (flush) {
      type = HT_FLUSH;
    }
  }
  score = PackScore(type, cards, n);
}

// Works on a copy because DetermineHandRank reorders its input. Only a strictly better score
// replaces the working result, so the first of equal combinations is kept.
void CHand::TryCombination(CCard* const* five) {
  CCard* work[5] = {five[0], five[1], five[2], five[3], five[4]};
  int score = 0;
  ePokerHandType type = HT_HIGHCARD;
  DetermineHandRank(work, score, type, 5, 0);
  if (IsBestHand(score, m_WorkingScore)) {
    m_WorkingScore = score;
    m_WorkingType = type;
    CopyBestCards(m_pBestCards, work, 5);
  }
}

// Tries every choice of five from n cards: 5 cards give 1 hand, 7 give 21.
void CHand::ScoreFiveCardCombinations(CCard** cards, int n) {
  gOrderCards(cards, n);
  for (int a = 0; a < n - 4; ++a) {
    for (int b = a + 1; b < n - 3; ++b) {
      for (int c = b + 1; c < n - 2; ++c) {
        for (int d = c + 1; d < n - 1; ++d) {
          for (int e = d + 1; e < n; ++e) {
            CCard* const five[5] = {cards[a], cards[b], cards[c], cards[d], cards[e]};
            TryCombination(five);
          }
        }
      }
    }
  }
}

// Places 0 and 1 hold the two hole cards and are in every combination, so the array must not be
// sorted first. Three of the remaining cards are added: five community cards make 10 hands.
void CHand::ScoreOmahaCombinations(CCard** cards, int n) {
  for (int i = 2; i < n - 2; ++i) {
    for (int j = i + 1; j < n - 1; ++j) {
      for (int k = j + 1; k < n; ++k) {
        CCard* const five[5] = {cards[0], cards[1], cards[i], cards[j], cards[k]};
        TryCombination(five);
      }
    }
  }
}

// initialScore is what a five-card combination has to beat; with one to four cards it is simply
// replaced, and with none it is returned. cards needs room for n + 1 entries, as a null is written
// after the last card.
int CHand::ScoreAnyHand(CCard** cards, int n, int initialScore) {
  SysAssert(n >= 0 && n <= kMaxScoredCards, "CHand::ScoreAnyHand - %d cards", n);
  cards[n] = nullptr;
  m_WorkingScore = initialScore;
  CCard* work[kMaxScoredCards + 1];
  for (int i = 0; i <= n; ++i) {
    work[i] = cards[i];
  }
  if (n == 0) {
    m_pBestCards[0] = nullptr;
  } else if (n == 2) {
    gOrderCards(work, 2);
    m_WorkingType = work[0]->m_Face == work[1]->m_Face ? HT_PAIR : HT_HIGHCARD;
    m_WorkingScore = PackScore(m_WorkingType, work, 2);
    CopyBestCards(m_pBestCards, work, 2);
  } else if (n < 5) {
    int score = 0;
    DetermineHandRank(work, score, m_WorkingType, n, 0);
    m_WorkingScore = score;
    CopyBestCards(m_pBestCards, work, n);
  } else if (m_Num2CardsHoles == kMaxTwoCardHoles) {
    ScoreOmahaCombinations(work, n);
  } else {
    ScoreFiveCardCombinations(work, n);
  }
  return m_WorkingScore;
}

// Appends more to the caller's array, which therefore needs room for both lists and the closing
// null.
int CHand::ScoreAnyHand(CCard** cards, int n, CCard** more, int initialScore) {
  const int numMore = CountCards(more);
  SysAssert(n + numMore <= kMaxScoredCards, "CHand::ScoreAnyHand - %d + %d cards", n, numMore);
  for (int i = 0; i < numMore; ++i) {
    cards[n + i] = more[i];
  }
  return ScoreAnyHand(cards, n + numMore, initialScore);
}

int CHand::ScoreMyHand(CCard** community) {
  // Lower wins in lowball, where a start of 0 could never be beaten.
  const int start = m_bLowBallHand ? kNoLowHandScore : 0;
  CCard* list[kMaxScoredCards + 1];
  if (m_Num2CardsHoles == kMaxTwoCardHoles) {
    // Each two-card combination scores its own best cards: keep those of the best one.
    CCard* bestCards[kCardSlots] = {};
    int best = start;
    for (int c = 0; c < m_Num2CardsHoles; ++c) {
      list[0] = m_2CardsHoles[c][0];
      list[1] = m_2CardsHoles[c][1];
      const int score = ScoreAnyHand(list, 2, community, start);
      if (IsBestHand(score, best)) {
        best = score;
        m_Score = score;
        m_Type = m_WorkingType;
        m_Best2CardHoleIndex = c;
        memcpy(bestCards, m_pBestCards, sizeof(bestCards));
      }
    }
    // Later pairs may have overwritten the shared best cards and working fields, so the winning
    // pair's values are put back.
    memcpy(m_pBestCards, bestCards, sizeof(bestCards));
    m_WorkingScore = m_Score;
    m_WorkingType = m_Type;
    return m_Score;
  }
  m_Type = HT_HIGHCARD;
  m_WorkingType = HT_HIGHCARD;
  for (int i = 0; i < m_CardCount; ++i) {
    list[i] = m_OrderedHand[i];
  }
  m_Score = ScoreAnyHand(list, m_CardCount, community, start);
  m_Type = m_WorkingType;
  return m_Score;
}

bool CHand::IsBestHand(int a, int b) const { return m_bLowBallHand ? a < b : a > b; }

bool CHand::IsBestOrEqualHand(int a, int b) const { return m_bLowBallHand ? a <= b : a >= b; }

// numRanks receives the size of the scale for the returned rank. One card is ranked as 15 minus
// its face, so a five gives 10; two cards go to gGetStartingHandRank, higher face first. An empty
// hand returns 0 and leaves numRanks unset.
int CHand::ScoreMyHoleCards(int& numRanks) const {
  if (m_CardCount == 0) {
    return 0;
  }
  if (m_CardCount == 1) {
    numRanks = 13;
    return 15 - FaceByIndex(m_OrderedHand[0]);
  }
  int high = FaceByIndex(m_OrderedHand[0]);
  int low = FaceByIndex(m_OrderedHand[1]);
  if (high < low) {
    // A low ace sorts last but ranks as an ace.
    const int swap = high;
    high = low;
    low = swap;
  }
  const bool suited = high != low && m_OrderedHand[0]->m_Suit == m_OrderedHand[1]->m_Suit;
  numRanks = gNum2CardHandRankings - 1;
  return gGetStartingHandRank(high, low, suited);
}

// Lists the cards in deal order, not in sorted order.
void CHand::GetHandString(char* buf, bool shortForm) const { gGetAnyCardsString(buf, m_Hand, shortForm); }

void CHand::GetBestCardsString(char* buf, bool shortForm) const { gGetAnyCardsString(buf, m_pBestCards, shortForm); }
