// The computer players' cost over a 2,000-hand No Limit hold'em game of nine of the sample
// disc's characters, with no presentation (every nudge played the moment it is queued):
// the longest single update of a table whose player up is a computer player (the AI's
// step with the table's own bookkeeping, an upper bound of the AI's step) and the mean of
// those updates' time per decision, in microseconds of the thread's CPU time (so that other
// work on a shared machine does not count), with the median and 99th percentile
// of those updates, the longest update of any kind (the street's hand strengths and the
// all-in showdown's second half run in updates where no computer player is up), and the
// hands played per second of all the table's updates. Games that end with a winner are
// started again, outside the timing. Peer: none; the console's frame is 16,683 us.
//
// Baseline: main before the table evaluator, with wall-clock timing, on the development
// machine (15 shared cores at 2 GHz, release build, 2026-12-19): longest AI update 4,825-
// 4,922 us, mean 641-685 us per decision (15,886 decisions). This one, thread CPU time, 24
// runs the same day (17,259 decisions each): longest AI update 299-1,860 us (under 1,000 us in
// 22; the two above came in runs slow throughout, as when the host takes the virtual CPU
// away), longest update of any kind up to 974 us in the last six, median 5.8-9.3 us, 99th
// percentile 20-47 us, 187-319 hands a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Bench/BenchAIData.h"
#include "Bench/BenchSupport.h"
#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Tests/Poker/Support/ScriptedPlayers.h"
#include "Tools/TableCompiler/ToolEngine.h"
#include "Tests/Poker/Support/TableChecks.h"

namespace {

const int kHands = 2000;
const char* const kCharacters[9] = {"ZQ_Rock",  "ZQ_Loose",   "ZQ_Regular", "ZQ_Counter", "ZQ_Rock",
                                    "ZQ_Loose", "ZQ_Regular", "ZQ_Counter", "ZQ_Loose"};

void BM_AIDecisionsNinePlayersTwoThousandHands(benchmark::State& state) {
  static const bool s_bStarted = (StartToolEngine(), true);
  (void)s_bStarted;
  if (!LoadAITables()) {
    state.SkipWithError("the AI tables did not load");
    return;
  }
  double longest = 0.0;
  double longestAny = 0.0;
  double total = 0.0;
  double allUpdates = 0.0;
  long long decisions = 0;
  std::vector<double> aiUpdates;
  for (auto _ : state) {
    ShuffleRandom.SetSeed(642258283);
    GameRandom.SetSeed(314159);
    CardRandom.SetSeed(642258283);
    CPokerSession* session = nullptr;
    CScriptedPlayers presenter(20261218);
    CPokerGame* game = &StartNineCharacterHoldem(session, kCharacters);
    int hands = 0;
    int lastHand = game->m_NumHands;
    while (hands < kHands) {
      if (gIsFinalState(game->m_GameState)) {
        state.PauseTiming();
        game = &StartNineCharacterHoldem(session, kCharacters);
        lastHand = game->m_NumHands;
        state.ResumeTiming();
      }
      const CPokerPlayer* up = game->GetWhoIsUp();
      const bool aiTurn = game->m_GameState == GS_BETTING && up != nullptr && up->m_bIsAI &&
                          (up->m_BettingSubstate == 0 || up->m_BettingSubstate == 10) &&
                          up->m_IsDecided == DECISION_NOT_MADE;
      const double start = ThreadSeconds();
      game->Update();
      const double stop = ThreadSeconds();
      presenter.Present(*game);
      const double us = (stop - start) * 1e6;
      allUpdates += us;
      longestAny = us > longestAny ? us : longestAny;
      if (aiTurn) {
        aiUpdates.push_back(us);
        longest = us > longest ? us : longest;
        total += us;
        decisions += up->m_IsDecided == DECISION_MADE && up->m_BettingSubstate == 10 ? 1 : 0;
      }
      if (game->m_NumHands != lastHand) {
        lastHand = game->m_NumHands;
        ++hands;
      }
    }
    session->Close();
    delete session;
  }
  std::sort(aiUpdates.begin(), aiUpdates.end());
  const auto percentile = [&](double p) {
    return aiUpdates.empty() ? 0.0 : aiUpdates[static_cast<size_t>(p * static_cast<double>(aiUpdates.size() - 1))];
  };
  state.counters["longest_ai_update_us"] = longest;
  state.counters["longest_update_us"] = longestAny;
  state.counters["median_ai_update_us"] = percentile(0.5);
  state.counters["p99_ai_update_us"] = percentile(0.99);
  state.counters["hands_per_s"] = allUpdates > 0.0 ? kHands * 1e6 / allUpdates : 0.0;
  state.counters["mean_ai_us_per_decision"] = decisions > 0 ? total / static_cast<double>(decisions) : 0.0;
  state.counters["decisions"] = static_cast<double>(decisions);
}

BENCHMARK(BM_AIDecisionsNinePlayersTwoThousandHands)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
