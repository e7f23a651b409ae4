#include "Game/Code/AI/CardBits.h"

#include "System/Core/SysAssert.h"

namespace {

// The highest of the five lowest ranks of an eight-or-better low: 8, 7, 6, 5, 4.
const u32 kWorstEightOrBetter = 0x76543;
const u32 kNoEightLow = 0xAE0000;
const u32 kInvertBase = 0xFFFFFF;
const int kMaxOmahaHoleCards = 8;
const int kMaxBoardCards = 5;
const int kNumCards = 52;

// Ranks with the ace moved below the deuce: bit 0 ace, bit 1 deuce, ... bit 12 king.
u32 ToAceLow(u32 mask) { return ((mask << 1) | (mask >> 12)) & kRankMaskBits; }

u32 LowestBit(u32 mask) { return 1u << Table_BottomCard[mask]; }

// The eight-or-better low of a set (smaller is better), or kNoEightLow.
u32 EightOrBetterLow(const CCardBits& bits) {
  const u64 m = bits.m_Masks;
  const u32 ranks = ToAceLow(static_cast<u32>(m | (m >> 16) | (m >> 32) | (m >> 48)) & kRankMaskBits);
  const u32 bottom = Table_Bottom5[ranks];
  return (bottom == 0 || bottom > kWorstEightOrBetter) ? kNoEightLow : bottom + 2;
}

CCardBits BitsOf(int n, const int* cards) {
  CCardBits bits;
  for (int i = 0; i < n; ++i) {
    bits.AddCard(cards[i]);
  }
  return bits;
}

}  // namespace

CCardBits CCardBits::Union(const CCardBits& other) const {
  const u64 masks = m_Masks | other.m_Masks;
  CCardBits both;
  for (int card = 0; card < kNumCards; ++card) {
    if ((masks & Table_CardMasks[static_cast<unsigned>(card)]) != 0) {
      both.AddCard(card);
    }
  }
  return both;
}

u32 CCardBits::EvaluateOther() const {
  const u32 h = High() >> 16;
  const u32 s = High() & kRankMaskBits;
  const u32 c = Low() >> 16;
  const u32 d = Low() & kRankMaskBits;
  const u32 numCards = static_cast<u32>(m_Keys >> kCardCountShift);
  if (numCards > 7 || numCards < 5) {
    return EvaluateAnySize();
  }
  // Five to seven cards with a flush: no full house or four of a kind beside it, and no
  // second suit of five.
  u32 suit = Table_NumBits[d] >= 5 ? d : 0;
  suit = Table_NumBits[c] >= 5 ? c : suit;
  suit = Table_NumBits[s] >= 5 ? s : suit;
  suit = Table_NumBits[h] >= 5 ? h : suit;
  if (suit != 0) {
    return Table_FlushValues[suit];
  }
  // Six cards without a flush; five and seven are looked up before.
  return CRankPatternTableOf<6>::Value(m_Keys);
}

// Every type a set holds has a larger value than every lower type, so the
// set's value is the largest value of the types it holds: high card, pair,
// two pair and straight here, the rarer types apart.
u32 CCardBits::EvaluateAnySize() const {
  const u32 any = High() | Low();
  const u32 ranks = (any | (any >> 16)) & kRankMaskBits;
  const u32 odd = High() ^ Low();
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

  const u32 h = High() >> 16;
  const u32 s = High() & kRankMaskBits;
  const u32 c = Low() >> 16;
  const u32 d = Low() & kRankMaskBits;
  const u32 three = ((s & c) | (d & h)) & ((s & d) | (c & h));
  // (count + 3) has bit 3 or 4 set for five cards or more of a suit.
  const u32 flush =
      ((Table_NumBits[h] + 3u) | (Table_NumBits[s] + 3u) | (Table_NumBits[c] + 3u) | (Table_NumBits[d] + 3u)) & 0x18u;
  return (three | flush) != 0 ? RaiseByRareTypes(best) : best;
}

u32 CCardBits::RaiseByRareTypes(u32 best) const {
  const u32 h = High() >> 16;
  const u32 s = High() & kRankMaskBits;
  const u32 c = Low() >> 16;
  const u32 d = Low() & kRankMaskBits;
  const u32 ranks = h | s | c | d;
  const u32 even = ranks ^ (h ^ s ^ c ^ d);
  // Ranks held three or four times.
  const u32 three = ((s & c) | (d & h)) & ((s & d) | (c & h));
  const u32 four = h & s & c & d;
  if (three != 0) {
    const u32 threeTop = Table_TopCard[three];
    const u32 rest = ranks ^ three;
    const u32 trips = 0x322200u + (threeTop << 16) + ((Table_TopFiveCards[rest] >> 4) & 0xFF00u);
    best = trips > best ? trips : best;
    const u32 fullPair = (even | three) & ~(1u << threeTop);
    if (fullPair != 0) {
      const u32 fullHouse = 0x722000u + (threeTop << 16) + (Table_TopCard[fullPair] << 12);
      best = fullHouse > best ? fullHouse : best;
    }
  }
  // The first of hearts, spades, clubs and diamonds with five cards.
  u32 flush = Table_NumBits[d] >= 5 ? d : 0;
  flush = Table_NumBits[c] >= 5 ? c : flush;
  flush = Table_NumBits[s] >= 5 ? s : flush;
  flush = Table_NumBits[h] >= 5 ? h : flush;
  if (flush != 0) {
    const u32 flushStraight = Table_Straight[flush];
    const u32 value = flushStraight != 0 ? 0xA20000u + (flushStraight << 16) : 0x622222u + Table_TopFiveCards[flush];
    best = value > best ? value : best;
  }
  if (four != 0) {
    const u32 fourTop = Table_TopCard[four];
    const u32 quads = 0x822000u + (fourTop << 16) + (Table_TopCard[ranks & ~(1u << fourTop)] << 12);
    best = quads > best ? quads : best;
  }
  return best;
}

CHandValue CCardBits::EvaluateLow() const {
  const u32 h = ToAceLow((High() >> 16) & kRankMaskBits);
  const u32 s = ToAceLow(High() & kRankMaskBits);
  const u32 c = ToAceLow((Low() >> 16) & kRankMaskBits);
  const u32 d = ToAceLow(Low() & kRankMaskBits);
  const u32 ranks = h | s | c | d;
  const u32 paired = (h & s) | (h & c) | (h & d) | (s & c) | (s & d) | (c & d);
  const int numRanks = Table_NumBits[ranks];
  CHandValue value;
  value.m_value = 0;
  if (numRanks >= 5) {
    value.m_value = Table_Bottom5[ranks] + 0x22222u;
    return value;
  }
  if (paired == 0) {
    // Fewer than five cards make no low, as a set of one rank.
    return value;
  }
  const u32 u = Table_BottomCard[paired];
  const u32 uBit = LowestBit(paired);
  switch (numRanks) {
    case 2: {
      const u32 other = Table_BottomCard[ranks & ~uBit];
      if (Table_NumBits[paired] >= 2) {
        // Full house: the lowest rank held three times is the triple.
        const u32 three = ((s & c) | (d & h)) & ((s & d) | (c & h));
        const u32 triple = three != 0 ? Table_BottomCard[three] : u;
        const u32 pair = Table_BottomCard[ranks & ~(1u << triple)];
        value.m_value = 0x700000u + ((triple + 2) << 16) + ((pair + 2) << 12);
      } else {
        value.m_value = 0x800000u + ((u + 2) << 16) + ((other + 2) << 12);
      }
      break;
    }
    case 3: {
      if (Table_NumBits[paired] >= 2) {
        // Two pair of the two lowest paired ranks.
        const u32 second = Table_BottomCard[paired & ~uBit];
        const u32 remaining = Table_BottomCard[ranks & ~(uBit | (1u << second))];
        value.m_value = 0x200000u + ((second + 2) << 16) + ((u + 2) << 12) + ((remaining + 2) << 8);
      } else {
        const u32 rest = ranks & ~uBit;
        const u32 k1 = Table_BottomCard[rest];
        const u32 k2 = Table_TopCard[rest];
        value.m_value = 0x300000u + ((u + 2) << 16) + (((k1 + 16 * k2) + 2) << 8);
      }
      break;
    }
    case 4: {
      const u32 rest = ranks & ~uBit;
      const u32 k1 = Table_BottomCard[rest];
      const u32 k3 = Table_TopCard[rest];
      const u32 k2 = Table_BottomCard[rest & ~(1u << k1) & ~(1u << k3)];
      value.m_value = 0x100000u + ((u + 2) << 16) + (((k1 + 16 * k2 + 256 * k3) + 2) << 4);
      break;
    }
    default:
      break;
  }
  return value;
}

CHandValue EvaluateCards(int n, const int* cards, CHandValue* low) {
  const CCardBits bits = BitsOf(n, cards);
  if (low != nullptr) {
    low->m_value = kInvertBase - bits.EvaluateLow().m_value;
  }
  return bits.Evaluate();
}

CHandValue EvaluateCards8(int n, const int* cards, CHandValue* low) {
  const CCardBits bits = BitsOf(n, cards);
  if (low != nullptr) {
    low->m_value = kInvertBase - EightOrBetterLow(bits);
  }
  return bits.Evaluate();
}

CHandValue EvaluateOmaha(int nHole, const int* hole, int nBoard, const int* board, CHandValue* low) {
  SysAssert(nHole >= 0 && nHole <= kMaxOmahaHoleCards && nBoard >= 0 && nBoard <= kMaxBoardCards,
            "EvaluateOmaha - %d hole cards, %d board cards", nHole, nBoard);
  CCardBits triples[10];
  int numTriples = 0;
  for (int i = 0; i < nBoard; ++i) {
    for (int j = i + 1; j < nBoard; ++j) {
      for (int k = j + 1; k < nBoard; ++k) {
        CCardBits& triple = triples[numTriples++];
        triple.AddCard(board[i]);
        triple.AddCard(board[j]);
        triple.AddCard(board[k]);
      }
    }
  }
  u32 bestHigh = 0;
  u32 bestLow = kNoEightLow;
  for (int i = 0; i < nHole; ++i) {
    for (int j = i + 1; j < nHole; ++j) {
      CCardBits pair;
      pair.AddCard(hole[i]);
      pair.AddCard(hole[j]);
      for (int t = 0; t < numTriples; ++t) {
        const CCardBits five = pair | triples[t];
        const u32 high = five.Evaluate().m_value;
        bestHigh = high > bestHigh ? high : bestHigh;
        if (low != nullptr) {
          const u32 eightLow = EightOrBetterLow(five);
          bestLow = eightLow < bestLow ? eightLow : bestLow;
        }
      }
    }
  }
  if (low != nullptr) {
    low->m_value = kInvertBase - bestLow;
  }
  CHandValue value;
  value.m_value = bestHigh;
  return value;
}
