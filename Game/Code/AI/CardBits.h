// The bit-mask evaluator: a set of cards as four 13-bit suit masks, scored by
// table look-ups. The high value uses the hand-score field layout (type << 20,
// five 4-bit fields) with a face being the rank index + 2 and an empty field
// reading 2; a straight or straight flush holds only its top card, two pair
// the two pairs and the kicker. Values compare only with values of their kind.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/EvaluatorTables.h"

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

  // The high value; larger is better.
  CHandValue Evaluate() const;
  // The ace-to-five low value without a qualifier; smaller is better.
  CHandValue EvaluateLow() const;

  u32 m_b1;  // hearts in bits 16 to 28, spades in 0 to 12
  u32 m_b2;  // clubs in bits 16 to 28, diamonds in 0 to 12

 private:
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

// Every type a set holds has a larger value than every lower type, so the
// set's value is the largest value of the types it holds: high card, pair,
// two pair and straight here, the rarer types apart.
inline CHandValue CCardBits::Evaluate() const {
  const u32 any = m_b1 | m_b2;
  const u32 ranks = (any | (any >> 16)) & kRankMaskBits;
  const u32 odd = m_b1 ^ m_b2;
  // Ranks held twice or four times.
  const u32 even = ranks ^ ((odd ^ (odd >> 16)) & kRankMaskBits);
  const u32 topEven = Table_TopFiveCards[even];
  const u32 topSingles = Table_TopFiveCards[ranks ^ even];
  // Without a pair every rank is a single.
  const u32 highCard = topSingles + 0x22222u;
  const u32 pair = 0x122220u + (topEven & 0xF0000u) + ((topSingles >> 4) & 0xFFF0u);
  // Two pair: the two highest pairs, then the better of a third pair and the highest single.
  const u32 thirdPair = (topEven >> 8) & 0xFu;
  const u32 topSingle = topSingles >> 16;
  const u32 twoPair = 0x222200u + (topEven & 0xFF000u) + ((thirdPair > topSingle ? thirdPair : topSingle) << 8);
  const u32 straightTop = Table_Straight[ranks];
  u32 best = SelectIf(even != 0, pair, highCard);
  best = SelectIf((even & (even - 1)) != 0, twoPair, best);
  best = SelectIf(straightTop != 0, 0x520000u + (straightTop << 16), best);

  const u32 h = m_b1 >> 16;
  const u32 s = m_b1 & kRankMaskBits;
  const u32 c = m_b2 >> 16;
  const u32 d = m_b2 & kRankMaskBits;
  const u32 three = ((s & c) | (d & h)) & ((s & d) | (c & h));
  // (count + 3) has bit 3 or 4 set for five cards or more of a suit.
  const u32 flush =
      ((Table_NumBits[h] + 3u) | (Table_NumBits[s] + 3u) | (Table_NumBits[c] + 3u) | (Table_NumBits[d] + 3u)) & 0x18u;
  if ((three | flush) != 0) {
    best = RaiseByRareTypes(best);
  }
  CHandValue value;
  value.m_value = best;
  return value;
}
