// Checksums of the bit-mask evaluator's values over every set of five (or seven)
// cards, the sets taken in index order (a < b < c < ...). The expected figures were
// taken from the first evaluator, before it was rebuilt on precomputed tables, so a
// faster evaluator must return exactly the same values. The tests check the five-card
// sets; the evaluator benchmark checks the seven-card sets.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/CardBits.h"

// The evaluator's values of one set, each folded into its own checksum.
struct SEvaluatorChecksums {
  u64 m_High = kChecksumStart;   // Evaluate
  u64 m_Low = kChecksumStart;    // EvaluateLow
  u64 m_Eight = kChecksumStart;  // EvaluateCards8's inverted eight-or-better low
  u64 m_Sets = 0;

  static constexpr u64 kChecksumStart = 0xCBF29CE484222325ull;

  static u64 Fold(u64 sum, u32 value) { return (sum ^ value) * 0x100000001B3ull; }

  void Add(const int* cards, int n) {
    CCardBits bits;
    for (int i = 0; i < n; ++i) {
      bits.AddCard(cards[i]);
    }
    CHandValue eight;
    m_High = Fold(m_High, bits.Evaluate().m_value);
    m_Low = Fold(m_Low, bits.EvaluateLow().m_value);
    EvaluateCards8(n, cards, &eight);
    m_Eight = Fold(m_Eight, eight.m_value);
    ++m_Sets;
  }
};

// Every set of `n` of the 52 cards in index order.
inline SEvaluatorChecksums gChecksumAllSets(int n) {
  SEvaluatorChecksums sums;
  int cards[7];
  for (int i = 0; i < n; ++i) {
    cards[i] = i;
  }
  for (;;) {
    sums.Add(cards, n);
    int i = n - 1;
    while (i >= 0 && cards[i] == 52 - n + i) {
      --i;
    }
    if (i < 0) {
      return sums;
    }
    ++cards[i];
    for (int j = i + 1; j < n; ++j) {
      cards[j] = cards[j - 1] + 1;
    }
  }
}

// The first evaluator's figures.
const SEvaluatorChecksums kFiveCardChecksums = {1551271762355244579ull, 7831344247382032763ull, 3993264119230436623ull,
                                                2598960};
const SEvaluatorChecksums kSevenCardChecksums = {10737153773850248829ull, 44425905256013221ull,
                                                 13375888829165246407ull, 133784560};
