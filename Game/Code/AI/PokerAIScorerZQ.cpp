// The ZQ scorer: the two hole cards rated by eight ranked groups of starting hands.
#include "Game/Code/AI/PokerAIZQ.h"
#include "Game/Code/AI/PokerPlayer.h"

namespace {

const u8 S = 1;  // suited
const u8 O = 0;  // offsuit or a pair

// The higher face must come first, because AreHoleCardsInGroup compares the faces in that order.
// END carries the unknown face that stops its loop; a group without it would be read past its end.
#define ROW(high, low, suited) {{CF_##high, CF_##low}, suited, 0}
#define END {{CF_UNKNOWN, CF_UNKNOWN}, 0, 0}

// A row's place is its rating: aces score 899 and the suited ace-king 895. Adding or removing a
// row here also shifts the scores of all the later groups.
const CHandRanking gs_HandRankingsGroup01[] = {
    ROW(ACE, ACE, O), ROW(KING, KING, O), ROW(QUEEN, QUEEN, O), ROW(JACK, JACK, O), ROW(ACE, KING, S), END};
// Five rows and one group passed: 899 - 5 - 100 = 794 for tens, down to 790.
const CHandRanking gs_HandRankingsGroup02[] = {
    ROW(TEN, TEN, O), ROW(ACE, QUEEN, S), ROW(ACE, JACK, S), ROW(KING, QUEEN, S), ROW(ACE, KING, O), END};
// Runs from 689 down to 684.
const CHandRanking gs_HandRankingsGroup03[] = {ROW(NINE, NINE, O),  ROW(JACK, TEN, S), ROW(QUEEN, JACK, S),
                                               ROW(KING, JACK, S),  ROW(ACE, TEN, S),  ROW(ACE, QUEEN, O),
                                               END};
const CHandRanking gs_HandRankingsGroup04[] = {ROW(TEN, NINE, S),  ROW(KING, QUEEN, O), ROW(EIGHT, EIGHT, O),
                                               ROW(QUEEN, TEN, S), ROW(NINE, EIGHT, S), ROW(JACK, NINE, S),
                                               ROW(ACE, JACK, O),  ROW(KING, TEN, S),   END};
const CHandRanking gs_HandRankingsGroup05[] = {
    ROW(SEVEN, SEVEN, O), ROW(EIGHT, SEVEN, S), ROW(QUEEN, NINE, S), ROW(TEN, EIGHT, S), ROW(KING, JACK, O),
    ROW(QUEEN, JACK, O),  ROW(JACK, TEN, O),    ROW(SEVEN, SIX, S),  ROW(NINE, SEVEN, S), ROW(ACE, NINE, S),
    ROW(ACE, EIGHT, S),   ROW(ACE, SEVEN, S),   ROW(ACE, SIX, S),    ROW(ACE, FIVE, S),   ROW(ACE, FOUR, S),
    ROW(ACE, THREE, S),   ROW(ACE, TWO, S),     ROW(SIX, FIVE, S),   END};
const CHandRanking gs_HandRankingsGroup06[] = {
    ROW(SIX, SIX, O),  ROW(ACE, TEN, O),  ROW(FIVE, FIVE, O), ROW(EIGHT, SIX, S), ROW(KING, TEN, O),
    ROW(QUEEN, TEN, O), ROW(FIVE, FOUR, S), ROW(KING, NINE, S), ROW(JACK, EIGHT, S), ROW(SEVEN, FIVE, S), END};
const CHandRanking gs_HandRankingsGroup07[] = {
    ROW(FOUR, FOUR, O), ROW(JACK, NINE, O), ROW(SIX, FOUR, S),  ROW(TEN, NINE, O),  ROW(FIVE, THREE, S),
    ROW(THREE, THREE, O), ROW(NINE, EIGHT, O), ROW(FOUR, THREE, S), ROW(TWO, TWO, O), ROW(KING, EIGHT, S),
    ROW(KING, SEVEN, S), ROW(KING, SIX, S), ROW(KING, FIVE, S), ROW(KING, FOUR, S), ROW(KING, THREE, S),
    ROW(KING, TWO, S),  ROW(TEN, SEVEN, S), ROW(QUEEN, EIGHT, S), END};
// Runs from 129 down to 115, still above the 50 given to a hand in no group.
const CHandRanking gs_HandRankingsGroup08[] = {
    ROW(EIGHT, SEVEN, O), ROW(ACE, NINE, O),  ROW(QUEEN, NINE, O), ROW(SEVEN, SIX, O), ROW(FOUR, TWO, S),
    ROW(THREE, TWO, S),   ROW(NINE, SIX, S),  ROW(EIGHT, FIVE, S), ROW(JACK, EIGHT, O), ROW(JACK, SEVEN, S),
    ROW(SIX, FIVE, O),    ROW(FIVE, FOUR, O), ROW(SEVEN, FOUR, S), ROW(KING, NINE, O), ROW(TEN, EIGHT, O), END};

#undef ROW
#undef END

const int kTopScore = 899;
const int kNoGroupScore = 50;
const int kOneCardScore = 5;

}  // namespace

const CHandRanking* const gs_HandRankingsGroups[8] = {
    gs_HandRankingsGroup01, gs_HandRankingsGroup02, gs_HandRankingsGroup03, gs_HandRankingsGroup04,
    gs_HandRankingsGroup05, gs_HandRankingsGroup06, gs_HandRankingsGroup07, gs_HandRankingsGroup08};

// Rates a hand once: a score of zero or more means it is already done, so the score must be
// negative again before new cards can be rated. Besides the score it sets the hand type and the
// suited and connected flags.
void CAIScorerZQ::ScoreHoleCards() {
  CHand* hand = mp_Player->GetCurrentHand();
  if (hand->m_CardCount == 0 || m_InitialCardsScore >= 0) {
    return;
  }
  const CCard* high = hand->GetOrderedCard(0);
  const CCard* low = hand->m_CardCount > 1 ? hand->GetOrderedCard(1) : nullptr;
  if (high == nullptr || low == nullptr || high->m_Index < 0 || low->m_Index < 0) {
    m_InitialCardsScore = kOneCardScore;
    return;
  }
  m_HighFace = gAllCardFaces[high->m_Index];
  m_LowFace = gAllCardFaces[low->m_Index];
  const bool suited = high->m_Suit == low->m_Suit;
  // Cleared here because the branches below only ever set them. A pair leaves the suited flag at
  // 0, which is what the pair rows hold.
  m_InitialCardsSuited = 0;
  m_InitialCardsConnected = 0;
  if (m_HighFace != m_LowFace) {
    m_InitialCardsHandType = IHT_HIGH_CARD;
    if (suited) {
      m_InitialCardsSuited = 1;
      m_InitialCardsHandType = IHT_SUITED;
    }
    // Tested after the suit so that a connected hand replaces the plain suited type.
    if (m_HighFace == m_LowFace + 1) {
      m_InitialCardsConnected = 1;
      m_InitialCardsHandType = suited ? IHT_SUITEDCONNECTOR : IHT_CONNECTED;
    }
  } else if (m_HighFace >= CF_JACK) {
    m_InitialCardsHandType = IHT_HIGH_PAIR;
  } else if (m_HighFace < CF_SEVEN) {
    // Pairs from sevens to tens are left as medium.
    m_InitialCardsHandType = IHT_LOW_PAIR;
  } else {
    m_InitialCardsHandType = IHT_MEDIUM_PAIR;
  }
  // Starts at the top and is lowered by AreHoleCardsInGroup as the search moves on, so the groups
  // must be tried best first. Nines pass two groups of five rows: 899 - 5 - 100 - 5 - 100 = 689.
  m_InitialCardsScore = kTopScore;
  for (const CHandRanking* group : gs_HandRankingsGroups) {
    if (AreHoleCardsInGroup(group)) {
      return;
    }
  }
  // A search without a match has run the score down to 14, which means nothing by itself and is
  // replaced.
  m_InitialCardsScore = kNoGroupScore;
}

// Not a plain query: it lowers m_InitialCardsScore while it looks, so an extra call would spoil
// the rating. The matching row itself costs nothing, as the return comes before the decrement.
bool CAIScorerZQ::AreHoleCardsInGroup(const CHandRanking* group) {
  const u8 suited = m_InitialCardsSuited;
  for (const CHandRanking* row = group; row->m_CardFaces[0] != CF_UNKNOWN; ++row) {
    if (row->m_CardFaces[0] == m_HighFace && row->m_CardFaces[1] == m_LowFace && row->m_Suited == suited) {
      return true;
    }
    --m_InitialCardsScore;
  }
  m_InitialCardsScore -= 100;
  return false;
}
