// The hand rank of seeded random hands (MakeMissingHoles plus EvaluateHandRanksQuick) on a
// flop and on a river, against evaluating every unseen hole with the bit-mask evaluator in
// the same run (counter "ratio": all holes' time over the hand rank's); and the pick-five
// machine's best split of a deal against 56 bare five-card scorings of the same deal.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Bench/BenchSupport.h"
#include "Game/Code/AI/BSPoker.h"
#include "Game/Code/AI/CardBits.h"
#include "Game/Code/AI/Deck.h"
#include "Game/Code/AI/Hand.h"
#include "Tools/HandRankReport/UnseenHoles.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {

const int kBoards = 2000;

// Per sample: the two hole cards, then the board.
std::vector<int> DrawSamples(int cardsPerSample, int samples, unsigned seed) {
  // The generator is seeded by the caller, so the same arguments give the same cards on every run
  // and timings can be compared between runs.
  std::mt19937 random(seed);
  std::vector<int> out;
  for (int s = 0; s < samples; ++s) {
    bool used[52] = {};
    // n goes up only when a card is accepted, and a repeat within the sample is drawn again.
    // cardsPerSample must not exceed 52, or the loop would never end.
    for (int n = 0; n < cardsPerSample;) {
      const int c = static_cast<int>(random() % 52);
      if (!used[c]) {
        used[c] = true;
        out.push_back(c);
        ++n;
      }
    }
  }
  return out;
}

void HandRankAgainstAllHoles(benchmark::State& state, int boardCards) {
  // A flop sample takes 5 numbers and a river sample 7. Adding boardCards to the seed gives the
  // two benchmarks different sequences.
  const std::vector<int> samples = DrawSamples(2 + boardCards, kBoards, 642258283u + boardCards);
  CDeck deck(nullptr, 52, 1);
  CHand hand;
  long long sink = 0;
  double rankSeconds = 0.0;
  double allSeconds = 0.0;
  for (auto _ : state) {
    for (int s = 0; s < kBoards; ++s) {
      // Samples lie end to end, so with a flop sample 10 starts at index 50: entries 50 and 51 are
      // the hole cards, 52 to 54 the board.
      const int* cards = &samples[static_cast<size_t>(s) * (2 + boardCards)];
      // The empty initializer leaves every slot past the dealt board cards null.
      CCard* board[CHand::kCardSlots] = {};
      for (int i = 0; i < boardCards; ++i) {
        board[i] = &deck.m_pOrderedDeckCards[cards[2 + i]];
      }
      // Sorting the board happens before the clock starts, so neither side is charged for it.
      gOrderCards(board, boardCards);
      const double start = ThreadSeconds();
      // The hand is reused for all samples, so it is cleared before the two hole cards are dealt.
      // Clearing and dealing count in the hand rank's time.
      hand.ClearHand(1);
      hand.DealCard(&deck.m_pOrderedDeckCards[cards[0]]);
      hand.DealCard(&deck.m_pOrderedDeckCards[cards[1]]);
      hand.MakeMissingHoles(board);
      sink += hand.EvaluateHandRanksQuick(board);
      const double middle = ThreadSeconds();
      CCardBits boardSet;
      // The hole cards are marked as seen along with the board, while only the board goes into
      // boardSet. On a flop that leaves 47 cards and 47 x 46 / 2 = 1081 holes, on a river 45 cards
      // and 990. Filling both counts in the all-holes time.
      bool seen[52] = {};
      for (int i = 0; i < 2 + boardCards; ++i) {
        seen[cards[i]] = true;
        if (i >= 2) {
          boardSet.AddCard(cards[i]);
        }
      }
      sink += gBestUnseenHole(boardSet, seen).m_Value;
      rankSeconds += middle - start;
      allSeconds += ThreadSeconds() - middle;
    }
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * kBoards);
  state.counters["rank_us"] = 1e6 * rankSeconds / static_cast<double>(state.iterations() * kBoards);
  state.counters["all_holes_us"] = 1e6 * allSeconds / static_cast<double>(state.iterations() * kBoards);
  // Above 1 the hand rank is the faster side: 20 us for all holes against 5 us for the rank gives
  // 4.
  state.counters["ratio"] = rankSeconds > 0.0 ? allSeconds / rankSeconds : 0.0;
}

void BM_HandRankFlop(benchmark::State& state) {
  HandRankAgainstAllHoles(state, 3);
  state.SetLabel("hand rank vs all 1081 unseen holes, 2000 seeded flops (items = boards)");
}
BENCHMARK(BM_HandRankFlop)->Unit(benchmark::kMillisecond);

void BM_HandRankRiver(benchmark::State& state) {
  HandRankAgainstAllHoles(state, 5);
  state.SetLabel("hand rank vs all 990 unseen holes, 2000 seeded rivers (items = boards)");
}
BENCHMARK(BM_HandRankRiver)->Unit(benchmark::kMillisecond);

// The best split of each deal, and 56 bare scorings of its five-card choices.
void BM_PickFiveBestSplit(benchmark::State& state) {
  // The library may call this function several times while it settles on an iteration count, so
  // the static flag keeps the engine start to one per process.
  static bool s_bStarted = false;
  if (!s_bStarted) {
    StartToolEngine();
    s_bStarted = true;
  }
  const int deals = 2000;
  const std::vector<int> samples = DrawSamples(CBSPoker::kCards, deals, 314159u);
  CBSPoker machine;
  machine.Init(BSP_GAME_BASIC, 1000, 0, 10, 10);
  machine.m_LastBetAmount = 10;
  CDeck& deck = *machine.m_pDeck;
  long long sink = 0;
  double bestSeconds = 0.0;
  double rawSeconds = 0.0;
  for (auto _ : state) {
    for (int d = 0; d < deals; ++d) {
      const int* cards = &samples[static_cast<size_t>(d) * CBSPoker::kCards];
      // The previous deal is cleared and the new one dealt before the clock starts, so only the
      // scoring is compared.
      machine.m_Hand.ClearHand(1);
      for (int i = 0; i < CBSPoker::kCards; ++i) {
        machine.m_Hand.DealCard(&deck.m_SingleDeckCards[cards[i]]);
      }
      const double start = ThreadSeconds();
      sink += machine.EvaluateFirstCardsForWinner();
      const double middle = ThreadSeconds();
      // The five rising indices pick each set of five out of eight positions once, from 0 1 2 3 4
      // to 3 4 5 6 7: 8 x 7 x 6 / 6 = 56 choices.
      for (int i = 0; i < 8; ++i) {
        for (int j = i + 1; j < 8; ++j) {
          for (int k = j + 1; k < 8; ++k) {
            for (int l = k + 1; l < 8; ++l) {
              for (int m = l + 1; m < 8; ++m) {
                // Fetching the cards from the hand is inside the timed part, so the raw figure
                // includes it as well as the scoring.
                CCard* five[5] = {machine.m_Hand.GetOrderedCard(i), machine.m_Hand.GetOrderedCard(j),
                                  machine.m_Hand.GetOrderedCard(k), machine.m_Hand.GetOrderedCard(l),
                                  machine.m_Hand.GetOrderedCard(m)};
                int score = 0;
                ePokerHandType type = HT_HIGHCARD;
                sink += machine.m_5CardHand.DetermineHandRankWildCards(five, score, type, 5) + score;
              }
            }
          }
        }
      }
      bestSeconds += middle - start;
      rawSeconds += ThreadSeconds() - middle;
    }
  }
  machine.Exit();
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * deals);
  state.counters["best_split_us"] = 1e6 * bestSeconds / static_cast<double>(state.iterations() * deals);
  state.counters["raw_56_us"] = 1e6 * rawSeconds / static_cast<double>(state.iterations() * deals);
  // This ratio runs the other way from the hand rank's: the measured method is on top, so 2 means
  // the best split costs twice the 56 scorings.
  state.counters["ratio"] = rawSeconds > 0.0 ? bestSeconds / rawSeconds : 0.0;
  state.SetLabel("EvaluateFirstCardsForWinner vs 56 five-card scorings, 2000 seeded Standard deals (items = deals)");
}
BENCHMARK(BM_PickFiveBestSplit)->Unit(benchmark::kMillisecond);

}  // namespace
