// The board reading's texture and category over all 22,100 flops, against the flush and
// straight tests alone on the same sorted flops (counter "ratio": the reading's time over
// the two tests').
#include <benchmark/benchmark.h>

#include <vector>

#include "Bench/BenchSupport.h"
#include "Game/Code/AI/BoardDraws.h"
#include "Game/Code/AI/Deck.h"
#include "Game/Code/AI/Hand.h"
#include "Game/Code/Announcer.h"
#include "Game/Code/AnnouncerBoardTexture.h"

namespace {

void BM_BoardReadingAllFlops(benchmark::State& state) {
  CDeck deck(nullptr, 52, 1);
  std::vector<CCard*> flops;
  // Each index starts one past the one before it, so a < b < c and no set of three cards comes up
  // twice: 52 x 51 x 50 / 6 = 22,100 flops.
  for (int a = 0; a < 52; ++a) {
    for (int b = a + 1; b < 52; ++b) {
      for (int c = b + 1; c < 52; ++c) {
        CCard* flop[4] = {&deck.m_pOrderedDeckCards[a], &deck.m_pOrderedDeckCards[b], &deck.m_pOrderedDeckCards[c],
                          nullptr};
        gOrderCards(flop, 3);
        // Only the three cards are copied, not the null fourth slot, so flop i starts at index 3 *
        // i: flop 2 is entries 6 to 8. Both timed loops rely on this spacing.
        flops.insert(flops.end(), flop, flop + 3);
      }
    }
  }
  const int n = static_cast<int>(flops.size() / 3);
  CAnnouncerVOHandler vo;
  const int none = CAnnouncerVOHandler::kNoCategory;
  // Every result is added here and the sum is handed to DoNotOptimize at the end, so the compiler
  // can't drop the measured calls as unused.
  long long sink = 0;
  double readSeconds = 0.0;
  double testSeconds = 0.0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    for (int i = 0; i < n; ++i) {
      SBoardTexture t;
      gReadBoardTexture(&flops[static_cast<size_t>(i) * 3], 3, t);
      sink += vo.DetermineFlop(t.n, t.p1, t.p2, t.flush, t.straight, t.window, t.straightFlush, none, none);
    }
    // One clock reading ends the first loop's time and starts the second's. Building and sorting
    // the flops came before the benchmark loop and counts in neither.
    const double middle = ThreadSeconds();
    for (int i = 0; i < n; ++i) {
      int suit = 0;
      int pos = 0;
      sink += gPossibleFlushTest(&flops[static_cast<size_t>(i) * 3], 3, suit);
      sink += gPossibleStraightTest(&flops[static_cast<size_t>(i) * 3], 3, pos);
    }
    readSeconds += middle - start;
    testSeconds += ThreadSeconds() - middle;
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * n);
  ReportRatio(state, readSeconds, testSeconds, "texture and category vs flush and straight tests, 22,100 flops");
}
BENCHMARK(BM_BoardReadingAllFlops)->Unit(benchmark::kMillisecond);

}  // namespace
