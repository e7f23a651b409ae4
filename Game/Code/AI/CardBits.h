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

inline CHandValue CCardBits::Evaluate() const {
  const u32 h = (m_b1 >> 16) & kRankMaskBits;
  const u32 s = m_b1 & kRankMaskBits;
  const u32 c = (m_b2 >> 16) & kRankMaskBits;
  const u32 d = m_b2 & kRankMaskBits;
  const u32 ranks = h | s | c | d;
  // Ranks held twice or four times, and three or four times.
  const u32 even = ranks ^ (h ^ s ^ c ^ d);
  const u32 three = ((s & c) | (d & h)) & ((s & d) | (c & h));
  const u32 four = h & s & c & d;
  // A flush suit: the first of hearts, spades, clubs, diamonds with five cards.
  u32 flush = Table_NumBits[d] >= 5 ? d : 0;
  flush = Table_NumBits[c] >= 5 ? c : flush;
  flush = Table_NumBits[s] >= 5 ? s : flush;
  flush = Table_NumBits[h] >= 5 ? h : flush;

  // Every hand type the set holds has a larger value than every lower type,
  // so the hand's value is the largest of the values of the types it holds.
  u32 best = Table_TopFiveCards[ranks] + 0x22222u;
  const u32 pairTop = Table_TopCard[even];
  const u32 pair = 0x100000u + ((pairTop + 2) << 16) + (((Table_TopFiveCards[ranks ^ even] >> 4) & ~0xFu) + 0x2220u);
  best = even != 0 ? pair : best;
  const u32 otherPairs = even & ~(1u << pairTop);
  const u32 secondTop = Table_TopCard[otherPairs];
  const u32 kicker = Table_TopCard[ranks & ~((1u << pairTop) | (1u << secondTop))];
  const u32 twoPair = 0x200000u + ((pairTop + 2) << 16) + ((secondTop + 2) << 12) + ((kicker + 2) << 8);
  best = otherPairs != 0 ? twoPair : best;
  const u32 straightTop = Table_Straight[ranks];
  best = straightTop != 0 ? 0x500000u + ((straightTop + 2) << 16) : best;
  if ((three | four | flush) != 0) {
    if (three != 0) {
      const u32 threeTop = Table_TopCard[three];
      const u32 rest = ranks ^ three;
      const u32 restTop = Table_TopCard[rest];
      const u32 restSecond = Table_TopCard[rest & ~(1u << restTop)];
      const u32 trips = 0x300000u + ((threeTop + 2) << 16) + ((restTop + 2) << 12) + ((restSecond + 2) << 8);
      best = trips > best ? trips : best;
    }
    if (flush != 0) {
      const u32 flushStraight = Table_Straight[flush];
      const u32 value = flushStraight != 0 ? 0xA00000u + ((flushStraight + 2) << 16)
                                           : 0x622222u + Table_TopFiveCards[flush];
      best = value > best ? value : best;
    }
    if (three != 0) {
      const u32 threeTop = Table_TopCard[three];
      const u32 fullPair = (even | three) & ~(1u << threeTop);
      const u32 fullHouse = 0x700000u + ((threeTop + 2) << 16) + ((Table_TopCard[fullPair] + 2) << 12);
      best = (fullPair != 0 && fullHouse > best) ? fullHouse : best;
    }
    if (four != 0) {
      const u32 fourTop = Table_TopCard[four];
      const u32 quads = 0x800000u + ((fourTop + 2) << 16) + ((Table_TopCard[ranks & ~(1u << fourTop)] + 2) << 12);
      best = quads > best ? quads : best;
    }
  }
  CHandValue value;
  value.m_value = best;
  return value;
}
