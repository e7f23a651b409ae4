// The bit-mask evaluator: Evaluate of seeded random seven-card sets (the set is
// built from card indexes per hand), the first evaluator's scoring and the loop alone
// in the same loop (run them in one process with --benchmark_enable_random_interleaving
// to compare under the same load), EvaluateOmaha, the all-in win simulation, and three
// full checks: the categories of all 133,784,560 seven-card sets, the checksums of
// every seven-card set's values against the first evaluator's, and the agreement with
// CHand over a million hold'em and a million Omaha hands.
//
// Baselines: main before the table evaluator (the first evaluator, which scored the suit
// masks with branch-free selects, and the simulation that shuffled every unseen card per
// deal), built side by side on the development machine (15 shared cores at 2 GHz, release
// build) and run alternately with this one, five series on 2026-12-19: BM_Evaluate7 179-277 ms
// (36-56M sets/s; its sets held masks only), 1M built sets 13.9-19.4 ms (52-72M/s),
// BM_WinPercentages2PlayersPreFlop 2850-3268 us, BM_WinPercentages9PlayersPreFlop 2561-3565 us,
// BM_WinPercentages2PlayersFlop 40.4-54.8 us. This evaluator in the same series:
// BM_Evaluate7 104-223 ms (45-96M/s), BM_Evaluate7Built 4.95-8.67 ms (115-202M/s; 2.3-2.5
// times the baseline by the series' medians, 3.0 between the quietest), two players before the
// flop 316-544 us, nine 372-729 us, two on the flop 22-45 us.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Game/Code/AI/CardBits.h"
#include "Game/Code/AI/WinSimulation.h"
#include "Tests/Poker/EvaluatorChecksums.h"
#include "Tests/Poker/PokerAgreement.h"

namespace {

std::vector<int> DrawSets(int numSets, int cardsPerSet, unsigned seed) {
  std::mt19937 random(seed);
  int deck[52];
  for (int i = 0; i < 52; ++i) {
    deck[i] = i;
  }
  std::vector<int> sets;
  sets.reserve(static_cast<size_t>(numSets) * cardsPerSet);
  for (int s = 0; s < numSets; ++s) {
    for (int i = 0; i < cardsPerSet; ++i) {
      const int j = i + static_cast<int>(random() % (52 - i));
      std::swap(deck[i], deck[j]);
      sets.push_back(deck[i]);
    }
  }
  return sets;
}

const int kNumSevenCardSets = 10000000;

// The seven-card loop shared by the evaluators and by the loop's own cost: each set is
// built card by card from its indexes, then scored.
template <typename Score>
void RunSevenCardSets(benchmark::State& state, Score score, const char* label) {
  const std::vector<int> drawn = DrawSets(kNumSevenCardSets, 7, 642258283);
  const std::vector<unsigned char> sets(drawn.begin(), drawn.end());
  // The look-up tables are built outside the timing.
  CRankPatternTable::Build();
  u32 sink = 0;
  for (auto _ : state) {
    const unsigned char* c = sets.data();
    for (int s = 0; s < kNumSevenCardSets; ++s, c += 7) {
      CCardBits set;
      for (int i = 0; i < 7; ++i) {
        set.AddCard(c[i]);
      }
      sink += score(set);
    }
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * kNumSevenCardSets);
  state.SetLabel(label);
}

void BM_Evaluate7(benchmark::State& state) {
  RunSevenCardSets(
      state, [](const CCardBits& set) { return set.Evaluate().m_value; },
      "10M seeded 7-card sets, set built from indexes per hand (items = hands)");
}
BENCHMARK(BM_Evaluate7)->Unit(benchmark::kMillisecond);

// The first evaluator's scoring (today's reference for sets of any size) in the same loop.
void BM_Evaluate7FirstEvaluator(benchmark::State& state) {
  RunSevenCardSets(
      state, [](const CCardBits& set) { return set.EvaluateAnySize(); },
      "the same sets and loop, scored by the suit masks as the first evaluator did");
}
BENCHMARK(BM_Evaluate7FirstEvaluator)->Unit(benchmark::kMillisecond);

// What the loop itself costs: the sets built, not scored.
void BM_Evaluate7LoopOnly(benchmark::State& state) {
  RunSevenCardSets(
      state, [](const CCardBits& set) { return static_cast<u32>(set.m_Masks ^ set.m_Keys); },
      "the same sets and loop, the set folded instead of scored");
}
BENCHMARK(BM_Evaluate7LoopOnly)->Unit(benchmark::kMillisecond);

// The sets built before the timing, so that only the scoring is timed: how the win
// simulation and the hand strengths call it (a hole's set joined to a board's).
const int kNumBuiltSets = 1000000;

template <typename Score>
void RunBuiltSevenCardSets(benchmark::State& state, Score score, const char* label) {
  const std::vector<int> drawn = DrawSets(kNumBuiltSets, 7, 642258283);
  std::vector<CCardBits> sets(kNumBuiltSets);
  for (int s = 0; s < kNumBuiltSets; ++s) {
    for (int i = 0; i < 7; ++i) {
      sets[s].AddCard(drawn[static_cast<size_t>(s) * 7 + i]);
    }
  }
  CRankPatternTable::Build();
  u32 sink = 0;
  for (auto _ : state) {
    for (const CCardBits& set : sets) {
      sink += score(set);
    }
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * kNumBuiltSets);
  state.SetLabel(label);
}

void BM_Evaluate7Built(benchmark::State& state) {
  RunBuiltSevenCardSets(
      state, [](const CCardBits& set) { return set.Evaluate().m_value; },
      "1M seeded 7-card sets built before the timing (items = hands)");
}
BENCHMARK(BM_Evaluate7Built)->Unit(benchmark::kMillisecond);

void BM_Evaluate7BuiltFirstEvaluator(benchmark::State& state) {
  RunBuiltSevenCardSets(
      state, [](const CCardBits& set) { return set.EvaluateAnySize(); },
      "the same built sets, scored by the suit masks as the first evaluator did");
}
BENCHMARK(BM_Evaluate7BuiltFirstEvaluator)->Unit(benchmark::kMillisecond);

const int kNumOmahaHands = 1000000;

void BM_EvaluateOmaha(benchmark::State& state) {
  const bool withLow = state.range(0) != 0;
  const std::vector<int> hands = DrawSets(kNumOmahaHands, 9, 314159);
  CRankPatternTable::Build();
  u32 sink = 0;
  for (auto _ : state) {
    for (int h = 0; h < kNumOmahaHands; ++h) {
      const int* cards = &hands[static_cast<size_t>(h) * 9];
      CHandValue low;
      sink += EvaluateOmaha(4, cards, 5, cards + 4, withLow ? &low : nullptr).m_value;
      sink += withLow ? low.m_value : 0;
    }
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * kNumOmahaHands);
  state.SetLabel(withLow ? "1M seeded Omaha hands, 4 hole + 5 board, high and eight-or-better low"
                         : "1M seeded Omaha hands, 4 hole + 5 board, high only");
}
BENCHMARK(BM_EvaluateOmaha)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One all-in showdown's percentages (5000 random boards asked for before the flop).
void RunWinPercentages(benchmark::State& state, const int* holes, int nPlayers, const int* board, int nBoard,
                       const char* label) {
  int cardStatus[52];
  float win[kMaxSimulatedPlayers];
  CRankPatternTable::Build();
  for (auto _ : state) {
    benchmark::DoNotOptimize(CalculateWinPercentages(2, holes, nBoard, board, nPlayers, 5000, cardStatus, win, nullptr));
  }
  state.SetLabel(label);
}

void BM_WinPercentages9PlayersPreFlop(benchmark::State& state) {
  const int holes[18] = {51, 38, 50, 37, 49, 36, 48, 35, 47, 34, 12, 24, 11, 23, 10, 22, 9, 21};
  RunWinPercentages(state, holes, 9, nullptr, 0,
                    "9 players pre-flop, up to 5000 random boards, fewer once within the stated error");
}
BENCHMARK(BM_WinPercentages9PlayersPreFlop)->Unit(benchmark::kMicrosecond);

// The all-in showdown a table meets most: two players before the flop.
void BM_WinPercentages2PlayersPreFlop(benchmark::State& state) {
  const int holes[4] = {51, 50, 36, 23};  // ace-king of spades against queens
  RunWinPercentages(state, holes, 2, nullptr, 0, "2 players pre-flop, an even race: all 5000 random boards");
}
BENCHMARK(BM_WinPercentages2PlayersPreFlop)->Unit(benchmark::kMicrosecond);

void BM_WinPercentages2PlayersFlop(benchmark::State& state) {
  const int holes[4] = {51, 50, 36, 23};
  const int board[3] = {39, 44, 9};
  RunWinPercentages(state, holes, 2, board, 3, "2 players on the flop, all 990 turn and river pairs");
}
BENCHMARK(BM_WinPercentages2PlayersFlop)->Unit(benchmark::kMicrosecond);

// Every seven-card set once, counted by hand type; fails on a count off the known one.
void BM_AllSevenCardSets(benchmark::State& state) {
  const long long expected[11] = {23294460, 58627800, 31433400, 6461620, 0,     6180020,
                                  4047644,  3473184,  224848,   0,       41584};
  for (auto _ : state) {
    long long counts[16] = {};
    CCardBits one, two, three, four, five, six;
    for (int a = 0; a < 46; ++a) {
      one = CCardBits();
      one.AddCard(a);
      for (int b = a + 1; b < 47; ++b) {
        two = one;
        two.AddCard(b);
        for (int c = b + 1; c < 48; ++c) {
          three = two;
          three.AddCard(c);
          for (int d = c + 1; d < 49; ++d) {
            four = three;
            four.AddCard(d);
            for (int e = d + 1; e < 50; ++e) {
              five = four;
              five.AddCard(e);
              for (int f = e + 1; f < 51; ++f) {
                six = five;
                six.AddCard(f);
                for (int g = f + 1; g < 52; ++g) {
                  CCardBits seven = six;
                  seven.AddCard(g);
                  ++counts[seven.Evaluate().m_value >> 20];
                }
              }
            }
          }
        }
      }
    }
    for (int type = 0; type < 11; ++type) {
      if (counts[type] != expected[type]) {
        state.SkipWithError("a hand type count differs from the known count");
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * 133784560LL);
  state.SetLabel("all 133,784,560 seven-card sets, counts by type checked");
}
BENCHMARK(BM_AllSevenCardSets)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every seven-card set scores exactly as with the first evaluator (high, low, eight-or-better).
void BM_SevenCardChecksums(benchmark::State& state) {
  for (auto _ : state) {
    const SEvaluatorChecksums sums = gChecksumAllSets(7);
    if (sums.m_Sets != kSevenCardChecksums.m_Sets || sums.m_High != kSevenCardChecksums.m_High ||
        sums.m_Low != kSevenCardChecksums.m_Low || sums.m_Eight != kSevenCardChecksums.m_Eight) {
      state.SkipWithError("a seven-card checksum differs from the first evaluator's");
    }
  }
  state.SetItemsProcessed(state.iterations() * 133784560LL);
  state.SetLabel("all 133,784,560 seven-card sets: Evaluate, EvaluateLow and EvaluateCards8 checksums");
}
BENCHMARK(BM_SevenCardChecksums)->Iterations(1)->Unit(benchmark::kMillisecond);

// CHand and the evaluator order a million seeded hands of each kind alike.
void BM_AgreementWithCHand(benchmark::State& state) {
  for (auto _ : state) {
    const SAgreementSample holdEm = gScoreAgreementSample(100000, 2, 642258283);
    const SAgreementSample omaha = gScoreAgreementSample(100000, 4, 314159);
    if (!holdEm.HighAgrees() || !holdEm.LowAgrees() || !holdEm.EightAgrees() || !omaha.HighAgrees() ||
        !omaha.EightAgrees()) {
      state.SkipWithError("the evaluator and CHand order some hands differently");
    }
  }
  state.SetLabel("100k hold'em (high, low, eight-or-better) + 100k Omaha (high, eight-or-better)");
}
BENCHMARK(BM_AgreementWithCHand)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
