// The bit-mask evaluator: a set of cards as four 13-bit suit masks, scored by
// table look-ups. The high value uses the hand-score field layout (type << 20,
// five 4-bit fields) with a face being the rank index + 2 and an empty field
// reading 2; a straight or straight flush holds only its top card, two pair
// the two pairs and the kicker. Values compare only with values of their kind.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/EvaluatorTables.h"
#include "Game/Code/AI/RankPatternTable.h"

class CHandValue {
 public:
  u32 m_value;
};

class CCardBits {
 public:
  CCardBits() : m_Masks(0), m_Keys(0) {}

  // Adds a card; a card the set holds already changes nothing.
  void AddCard(int index) {
    const u64 mask = Table_CardMasks[static_cast<unsigned>(index)];
    if ((m_Masks & mask) != 0) {
      return;
    }
    m_Keys += Table_CardKeys[static_cast<unsigned>(index)];
    m_Masks |= mask;
  }
  CCardBits operator|(const CCardBits& other) const {
    if ((m_Masks & other.m_Masks) != 0) {
      return Union(other);
    }
    CCardBits both;
    both.m_Masks = m_Masks | other.m_Masks;
    both.m_Keys = m_Keys + other.m_Keys;
    return both;
  }

  // The high value; larger is better. Sets of five to seven cards are looked up by
  // their rank key or flush suit; other sets are scored suit mask by suit mask.
  CHandValue Evaluate() const;
  // The high value of a set of any size from its suit masks: the reference the
  // look-up tables are built from.
  u32 EvaluateAnySize() const;
  // The ace-to-five low value without a qualifier; smaller is better.
  CHandValue EvaluateLow() const;

  u64 m_Masks;  // the cards' Table_CardMasks: hearts at 48, spades 32, clubs 16, diamonds 0
  u64 m_Keys;   // the sum of the cards' Table_CardKeys

 private:
  // Hearts in bits 16 to 28, spades in 0 to 12.
  u32 High() const { return static_cast<u32>(m_Masks >> 32); }
  // Clubs in bits 16 to 28, diamonds in 0 to 12.
  u32 Low() const { return static_cast<u32>(m_Masks); }
  // The union of two sets that share cards.
  CCardBits Union(const CCardBits& other) const;
  // Every set but seven or five cards without a flush.
  u32 EvaluateOther() const;
  // best, raised by the triples, full houses, four of a kind and flushes the set holds.
  u32 RaiseByRareTypes(u32 best) const;
  // Without a branch: the evaluator runs thousands of times per decision.
  static u32 SelectIf(bool condition, u32 a, u32 b) { return b ^ ((a ^ b) & (0u - static_cast<u32>(condition))); }
};

// The high value of n card indexes; low (when given) receives 0xFFFFFF minus
// the EvaluateLow value, so that a larger low is better.
CHandValue EvaluateCards(int n, const int* cards, CHandValue* low);
// The same with the eight-or-better low (no low: 0x51FFFF, a qualifying low more).
CHandValue EvaluateCards8(int n, const int* cards, CHandValue* low);
// Best high of exactly two hole cards with exactly three board cards; low (when
// given) receives the best eight-or-better low of the same combinations, inverted.
CHandValue EvaluateOmaha(int nHole, const int* hole, int nBoard, const int* board, CHandValue* low);

// The inverted eight-or-better low of a set that holds no low.
const u32 kNoEightOrBetterLow = 0x51FFFF;

// The key fields Evaluate tests: no suit of five, and the count of cards.
const u64 kKeyShapeBits = kSuitCountTop | kCardCountBits;
const u64 kSevenCardsNoFlush = 7ull << kCardCountShift;
const u64 kFiveCardsNoFlush = 5ull << kCardCountShift;

inline CHandValue CCardBits::Evaluate() const {
  // Suit counts of up to seven cards do not overflow their fields.
  const u64 shape = (m_Keys + kSuitCountThree) & kKeyShapeBits;
  CHandValue value;
  if (shape == kSevenCardsNoFlush) {
    // Seven cards in hold'em and stud.
    value.m_value = CRankPatternTableOf<7>::Value(m_Keys);
  } else if (shape == kFiveCardsNoFlush) {
    // Five in Omaha.
    value.m_value = CRankPatternTableOf<5>::Value(m_Keys);
  } else {
    value.m_value = EvaluateOther();
  }
  return value;
}
