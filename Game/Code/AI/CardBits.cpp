#include "Game/Code/AI/CardBits.h"

#include "System/Core/SysAssert.h"

namespace {

const u32 kAceRankBit = 1u << 12;
// The highest of the five lowest ranks of an eight-or-better low: 8, 7, 6, 5, 4.
const u32 kWorstEightOrBetter = 0x76543;
const u32 kNoEightLow = 0xAE0000;
const u32 kInvertBase = 0xFFFFFF;
const int kMaxOmahaHoleCards = 8;
const int kMaxBoardCards = 5;

// Ranks with the ace moved below the deuce: bit 0 ace, bit 1 deuce, ... bit 12 king.
u32 ToAceLow(u32 mask) { return ((mask << 1) | (mask >> 12)) & kRankMaskBits; }

u32 LowestBit(u32 mask) { return 1u << Table_BottomCard[mask]; }

// The eight-or-better low of a set (smaller is better), or kNoEightLow.
u32 EightOrBetterLow(const CCardBits& bits) {
  const u32 ranks = ToAceLow(((bits.m_b1 >> 16) | bits.m_b1 | (bits.m_b2 >> 16) | bits.m_b2) & kRankMaskBits);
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

CHandValue CCardBits::EvaluateLow() const {
  const u32 h = ToAceLow((m_b1 >> 16) & kRankMaskBits);
  const u32 s = ToAceLow(m_b1 & kRankMaskBits);
  const u32 c = ToAceLow((m_b2 >> 16) & kRankMaskBits);
  const u32 d = ToAceLow(m_b2 & kRankMaskBits);
  const u32 ranks = h | s | c | d;
  const u32 paired = (h & s) | (h & c) | (h & d) | (s & c) | (s & d) | (c & d);
  const u32 u = Table_BottomCard[paired];
  const u32 uBit = LowestBit(paired);
  CHandValue value;
  switch (Table_NumBits[ranks]) {
    case 0:
    case 1:
      value.m_value = 0;
      break;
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
      value.m_value = Table_Bottom5[ranks] + 0x22222u;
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
