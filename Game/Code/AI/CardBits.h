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
  CCardBits() : m_b1(0), m_b2(0) {}
  // A set from Table_CardMasks entries OR-ed together.
  explicit CCardBits(u64 cardMasks) : m_b1(static_cast<u32>(cardMasks >> 32)), m_b2(static_cast<u32>(cardMasks)) {}

  void AddCard(int index) {
    const u64 mask = Table_CardMasks[static_cast<unsigned>(index)];
    m_b1 |= static_cast<u32>(mask >> 32);
    m_b2 |= static_cast<u32>(mask);
  }
  CCardBits operator|(const CCardBits& other) const {
    CCardBits both;
    both.m_b1 = m_b1 | other.m_b1;
    both.m_b2 = m_b2 | other.m_b2;
    return both;
  }

  // The high value; larger is better. Sets of five to seven cards are looked up by
  // their rank pattern or flush suit; other sets are scored suit mask by suit mask.
  CHandValue Evaluate() const;
  // The high value of a set of any size from its suit masks: the reference the
  // look-up tables are built from.
  u32 EvaluateAnySize() const;
  // The count of each rank (the rank planes of Table_CardKeys), the key of the rank-
  // pattern table.
  u64 RankPattern() const;
  // The high value of a set of up to seven cards whose key (Table_CardKeys) is cardKeys:
  // the rank pattern and the flush test come from the key, so that a caller can add the
  // key of a fixed part (a hole, a board) once.
  CHandValue EvaluateCounted(u64 cardKeys) const;
  // The set's key: its cards' Table_CardKeys added with gAddCardKeys.
  u64 CardKeys() const;
  // The ace-to-five low value without a qualifier; smaller is better.
  CHandValue EvaluateLow() const;

  u32 m_b1;  // hearts in bits 16 to 28, spades in 0 to 12
  u32 m_b2;  // clubs in bits 16 to 28, diamonds in 0 to 12

 private:
  // Every set but seven cards without a flush, from the set's two words (so that callers
  // keep their sets in registers).
  static u32 EvaluateOther(u32 b1, u32 b2);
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

// The rank planes of Table_CardKeys: the four suits added bit by bit.
inline u64 CCardBits::RankPattern() const {
  // The suits pairwise: hearts with clubs in the high half, spades with diamonds low.
  const u32 ones = m_b1 ^ m_b2;
  const u32 twos = m_b1 & m_b2;
  const u32 onesHigh = ones >> 16;
  const u32 onesLow = ones & kRankMaskBits;
  const u32 twosHigh = twos >> 16;
  const u32 twosLow = twos & kRankMaskBits;
  const u32 carry = onesHigh & onesLow;
  const u32 planeOne = onesHigh ^ onesLow;
  const u32 planeTwo = twosHigh ^ twosLow ^ carry;
  const u32 planeFour = (twosHigh & twosLow) | (carry & (twosHigh ^ twosLow));
  return planeOne | (static_cast<u64>(planeTwo) << 13) | (static_cast<u64>(planeFour) << 26);
}

inline CHandValue CCardBits::Evaluate() const {
  const u32 h = Table_NumBits[m_b1 >> 16];
  const u32 s = Table_NumBits[m_b1 & kRankMaskBits];
  const u32 c = Table_NumBits[m_b2 >> 16];
  const u32 d = Table_NumBits[m_b2 & kRankMaskBits];
  // (count + 3) has bit 3 or 4 set for five cards or more of a suit.
  const bool flush = (((h + 3) | (s + 3) | (c + 3) | (d + 3)) & 0x18u) != 0;
  const u32 numCards = h + s + c + d;
  CHandValue value;
  if (flush || (numCards != 7 && numCards != 5)) {
    value.m_value = EvaluateOther(m_b1, m_b2);
  } else {
    // Seven cards in hold'em and stud, five in Omaha.
    value.m_value = numCards == 7 ? CRankPatternTableOf<7>::Value(RankPattern())
                                  : CRankPatternTableOf<5>::Value(RankPattern());
  }
  return value;
}

inline u64 CCardBits::CardKeys() const {
  const u64 clubs = Table_NumBits[m_b2 >> 16];
  const u64 diamonds = Table_NumBits[m_b2 & kRankMaskBits];
  const u64 hearts = Table_NumBits[m_b1 >> 16];
  const u64 spades = Table_NumBits[m_b1 & kRankMaskBits];
  return RankPattern() + ((clubs | (diamonds << 4) | (hearts << 8) | (spades << 12)) << kSuitCountShift) +
         ((clubs + diamonds + hearts + spades) << kCardCountShift);
}

inline CHandValue CCardBits::EvaluateCounted(u64 cardKeys) const {
  CHandValue value;
  value.m_value = (((cardKeys + kSuitCountThree) & kSuitCountTop) != 0 || (cardKeys >> kCardCountShift) != 7)
                      ? EvaluateOther(m_b1, m_b2)
                      : CRankPatternTableOf<7>::Value(cardKeys);
  return value;
}
