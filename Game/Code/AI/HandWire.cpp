// The wire form of a hand.
#include "Game/Code/AI/Deck.h"
#include "Game/Code/AI/Hand.h"
#include "Game/Code/AI/WireRange.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysAssert.h"

namespace {
const u8 kMaxCardByte = CCard::MAX_CARD_INDEXES - 1;

u8 CardByte(const CCard* card) { return card == nullptr ? 0 : static_cast<u8>(card->m_Index & 0xFF); }

// The fields of a hand as they travel, checked before they reach the hand.
struct SHandWire {
  // Each array is filled only as far as its count. The entries past it stay uninitialised and must
  // not be read.
  u8 cardCount;
  u8 cards[CHand::kMaxCards];
  u8 ordered[CHand::kMaxCards];
  u8 bestCount;
  u8 best[CHand::kCardSlots];
  bool holds[CHand::kMaxCards];
  u8 discarded, held;
  s32 score, type, workingScore, workingType;
  u8 holes, bestHole;
  u8 holeCards[CHand::kMaxTwoCardHoles][2];
  f32 strength, effective, extended, full, potential;
  s32 posHolesStart, numPosHoles, ccCount, evaluatorState, combinations, playerRank;
  bool lowBall;
  s32 wildType, wildFace;
};

// Reading stops at the first byte that names no card and leaves the rest in the buffer, so after
// false the caller has to give up the whole hand.
bool ReadCards(CNetBuffer& buffer, u8* cards, int count) {
  for (int i = 0; i < count; ++i) {
    buffer >> cards[i];
    if (cards[i] > kMaxCardByte) {
      return false;
    }
  }
  return true;
}

// Reads the fields in exactly the order Serialize writes them; a change to one needs the same
// change in the other. Each count is checked before the loop it controls, since the arrays of
// SHandWire are fixed: a cardCount of 8 just fits, while 9 is refused before any card byte is
// stored.
bool ReadWire(CNetBuffer& buffer, SHandWire& w) {
  buffer >> w.cardCount;
  if (w.cardCount > CHand::kMaxCards || !ReadCards(buffer, w.cards, w.cardCount) ||
      !ReadCards(buffer, w.ordered, w.cardCount)) {
    return false;
  }
  buffer >> w.bestCount;
  if (w.bestCount > CHand::kCardSlots || !ReadCards(buffer, w.best, w.bestCount)) {
    return false;
  }
  // No count of their own travels with the hold marks: there is one for each of the cardCount
  // cards.
  for (int i = 0; i < w.cardCount; ++i) {
    buffer >> w.holds[i];
  }
  buffer >> w.discarded >> w.held >> w.score >> w.type >> w.workingScore >> w.workingType;
  buffer >> w.holes >> w.bestHole;
  // bestHole has to be a valid row (0 to 5) even when no holes follow. The pairs are read as one
  // flat run: 3 holes are 6 bytes, filling [0][0], [0][1], [1][0] and so on.
  if (w.holes > CHand::kMaxTwoCardHoles || w.bestHole >= CHand::kMaxTwoCardHoles ||
      !ReadCards(buffer, &w.holeCards[0][0], 2 * w.holes)) {
    return false;
  }
  buffer >> w.strength >> w.effective >> w.extended >> w.full >> w.potential;
  buffer >> w.posHolesStart >> w.numPosHoles >> w.ccCount >> w.evaluatorState >> w.combinations >> w.playerRank;
  buffer >> w.lowBall >> w.wildType >> w.wildFace;
  // Enumerations outside their values would be undefined in the hand.
  return !buffer.m_bReadError && gWireInRange(w.type, HT_HIGHCARD, HT_FIVEOFAKIND) &&
         gWireInRange(w.workingType, HT_HIGHCARD, HT_FIVEOFAKIND) && gWireInRange(w.wildType, WILD_NOTHING, WILD_SEVENS) &&
         gWireInRange(w.wildFace, CF_UNKNOWN, CF_JOKER);
}

// b is used as an index unchecked, so it must have passed ReadCards. The result points into the
// deck itself: the hand does not own its cards, and the deck must outlive their use.
CCard* CardOf(CDeck* deck, u8 b) { return &deck->m_pOrderedDeckCards[b]; }
}  // namespace

bool CHand::Serialize(CNetBuffer& buffer) const {
  buffer << static_cast<u8>(m_CardCount);
  for (int i = 0; i < m_CardCount; ++i) {
    if (m_Hand[i] == nullptr) {
      // A missing card is reported but still takes its byte, so the count and everything after it
      // stay in step for the reader.
      SysWarning("CHand::Serialize - WARNING! m_CardCount = %d, but card at index %d is NULL!\n", m_CardCount, i);
    }
    buffer << CardByte(m_Hand[i]);
  }
  for (int i = 0; i < m_CardCount; ++i) {
    buffer << CardByte(m_OrderedHand[i]);
  }
  // The hand stores no number of best cards; it is the position of the first null. The slot limit
  // comes first in the test, so a list filling all 9 slots ends there without a read past the
  // array.
  u8 bestCount = 0;
  while (bestCount < kCardSlots && m_pBestCards[bestCount] != nullptr) {
    ++bestCount;
  }
  buffer << bestCount;
  for (int i = 0; i < bestCount; ++i) {
    buffer << CardByte(m_pBestCards[i]);
  }
  for (int i = 0; i < m_CardCount; ++i) {
    buffer << (m_CardHoldMode[i] != 0);
  }
  buffer << static_cast<u8>(m_NumCardsDiscarded) << static_cast<u8>(m_NumCardsHeld);
  buffer << static_cast<s32>(m_Score) << static_cast<s32>(m_Type) << static_cast<s32>(m_WorkingScore)
         << static_cast<s32>(m_WorkingType);
  buffer << static_cast<u8>(m_Num2CardsHoles) << static_cast<u8>(m_Best2CardHoleIndex);
  for (int i = 0; i < m_Num2CardsHoles; ++i) {
    buffer << CardByte(m_2CardsHoles[i][0]) << CardByte(m_2CardsHoles[i][1]);
  }
  buffer << m_Strength << m_EffectiveStrength << m_ExtendedStrength << m_FullStrength << m_Potential;
  buffer << static_cast<s32>(m_PosHolesStartIndex) << static_cast<s32>(m_NumPosHoles) << static_cast<s32>(m_CCCount)
         << static_cast<s32>(m_EvaluatorState) << static_cast<s32>(m_Combinations) << static_cast<s32>(m_PlayerRank);
  buffer << m_bLowBallHand << static_cast<s32>(m_WildCardType) << static_cast<s32>(m_RandomWildCardFace);
  return !buffer.m_bWriteError;
}

// Consumes the same bytes as the call with a deck, so the buffer is left at the field after the
// hand. Score, type, strengths and hold marks are taken over, but all card lists end up empty.
bool CHand::Deserialize(CNetBuffer& buffer) { return Deserialize(buffer, nullptr); }

// Everything is read into w and checked before the first member changes, which is what keeps a
// refused hand intact.
bool CHand::Deserialize(CNetBuffer& buffer, CDeck* deck) {
  SHandWire w;
  if (!ReadWire(buffer, w)) {
    SysWarning("CHand::Deserialize - WARNING! Malformed hand dropped.\n");
    // Set here because a value out of range is no read error to the buffer itself; whoever reads
    // on from it can then see that the contents are unusable.
    buffer.m_bReadError = 1;
    return false;
  }

  // All slots are cleared, not just those up to the new counts. Serialize counts best cards up to
  // the first null, so going from five best cards to three would otherwise still send five.
  for (int i = 0; i < kCardSlots; ++i) {
    m_Hand[i] = nullptr;
    m_OrderedHand[i] = nullptr;
    m_pBestCards[i] = nullptr;
  }
  for (int i = 0; i < kMaxTwoCardHoles; ++i) {
    m_2CardsHoles[i][0] = m_2CardsHoles[i][1] = nullptr;
  }
  m_CardCount = 0;
  m_Num2CardsHoles = 0;
  m_Best2CardHoleIndex = 0;
  // The counts were zeroed above and are raised only here, together with the pointers they cover,
  // so no count ever covers slots left null.
  if (deck != nullptr) {
    m_CardCount = w.cardCount;
    for (int i = 0; i < w.cardCount; ++i) {
      m_Hand[i] = CardOf(deck, w.cards[i]);
      m_OrderedHand[i] = CardOf(deck, w.ordered[i]);
    }
    for (int i = 0; i < w.bestCount; ++i) {
      m_pBestCards[i] = CardOf(deck, w.best[i]);
    }
    m_Num2CardsHoles = w.holes;
    m_Best2CardHoleIndex = w.bestHole;
    for (int i = 0; i < w.holes; ++i) {
      m_2CardsHoles[i][0] = CardOf(deck, w.holeCards[i][0]);
      m_2CardsHoles[i][1] = CardOf(deck, w.holeCards[i][1]);
    }
  } else {
    if (w.cardCount > 0) {
      SysWarning("\nCHand::Deserialize - WARNING!!! DECK IS NOT PROVIDED BUT CARDS ARE IN HAND!!!!! Setting card count to zero!\n\n");
    }
    if (w.bestCount > 0) {
      SysWarning("\nCHand::Deserialize - WARNING!!! DECK IS NOT PROVIDED BUT BEST CARDS ARE IN HAND! numBest set to zero!\n\n");
    }
    if (w.holes > 0) {
      SysWarning("CHand::Deserialize - WARNING!!! NO REFERENCE DECK PROVIDED AND m_Num2CardsHoles > 0! m_Num2CardsHoles set to zero!\n");
    }
  }
  // w.holds is filled only up to cardCount, so the test on i has to come first. The marks past the
  // last card become 0.
  for (int i = 0; i < kMaxCards; ++i) {
    m_CardHoldMode[i] = i < w.cardCount && w.holds[i];
  }
  // Their low bytes travel; -1 ("not counted") comes back as -1.
  m_NumCardsDiscarded = static_cast<s8>(w.discarded);
  m_NumCardsHeld = static_cast<s8>(w.held);
  m_Score = w.score;
  m_Type = static_cast<ePokerHandType>(w.type);
  m_WorkingScore = w.workingScore;
  m_WorkingType = static_cast<ePokerHandType>(w.workingType);
  m_Strength = w.strength;
  m_EffectiveStrength = w.effective;
  m_ExtendedStrength = w.extended;
  m_FullStrength = w.full;
  m_Potential = w.potential;
  m_PosHolesStartIndex = w.posHolesStart;
  m_NumPosHoles = w.numPosHoles;
  m_CCCount = w.ccCount;
  m_EvaluatorState = w.evaluatorState;
  m_Combinations = w.combinations;
  m_PlayerRank = w.playerRank;
  m_bLowBallHand = w.lowBall;
  m_WildCardType = static_cast<eWildCardType>(w.wildType);
  m_RandomWildCardFace = static_cast<eCardFaceValue>(w.wildFace);
  return true;
}
