// CHand scoring of seeded random hands: seven-card hold'em (two own cards and
// five board cards) and Omaha (four own cards, exactly two with three of five
// board cards). Hands are drawn before timing; each timed hand is dealt and scored.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Game/Code/AI/Deck.h"
#include "Game/Code/AI/Hand.h"

namespace {

const int kNumSampleHands = 100000;

std::vector<int> DrawHands(int cardsPerHand, unsigned seed) {
  std::mt19937 random(seed);
  int deck[52];
  for (int i = 0; i < 52; ++i) {
    deck[i] = i;
  }
  std::vector<int> hands;
  for (int h = 0; h < kNumSampleHands; ++h) {
    for (int i = 0; i < cardsPerHand; ++i) {
      const int j = i + static_cast<int>(random() % (52 - i));
      std::swap(deck[i], deck[j]);
      hands.push_back(deck[i]);
    }
  }
  return hands;
}

void ScoreHands(benchmark::State& state, int own) {
  const std::vector<int> hands = DrawHands(own + 5, 642258283);
  CDeck deck(nullptr, 52, 1);
  CHand hand;
  long long sink = 0;
  for (auto _ : state) {
    for (int h = 0; h < kNumSampleHands; ++h) {
      const int* cards = &hands[static_cast<size_t>(h) * (own + 5)];
      hand.ClearHand(1);
      for (int i = 0; i < own; ++i) {
        hand.DealCard(&deck.m_pOrderedDeckCards[cards[i]]);
      }
      if (own == 4) {
        hand.SetUp2CardHoles(4);
      }
      CCard* board[6];
      for (int i = 0; i < 5; ++i) {
        board[i] = &deck.m_pOrderedDeckCards[cards[own + i]];
      }
      board[5] = nullptr;
      sink += hand.ScoreMyHand(board);
    }
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * kNumSampleHands);
}

void BM_HandScoreHoldEm(benchmark::State& state) {
  ScoreHands(state, 2);
  state.SetLabel("CHand::ScoreMyHand, 2 own + 5 board cards, 100k seeded hands (items = hands)");
}
BENCHMARK(BM_HandScoreHoldEm)->Unit(benchmark::kMillisecond);

void BM_HandScoreOmaha(benchmark::State& state) {
  ScoreHands(state, 4);
  state.SetLabel("CHand::ScoreMyHand, Omaha 4 own + 5 board cards, 100k seeded hands (items = hands)");
}
BENCHMARK(BM_HandScoreOmaha)->Unit(benchmark::kMillisecond);

}  // namespace
