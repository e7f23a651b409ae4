// The new personalities' cost.
// 1. One call of the weighted cruncher (50 deals against 3 opponents on the flop) against
//    the same 50 deals done plainly: a Fisher-Yates shuffle of the unseen cards with the
//    card generator and raw bit-mask evaluations of the four hands; the ratio is the
//    cruncher's time over the plain deals'.
// 2. The longest single update of a 9-player No Limit hold'em table whose player up is a
//    computer player (median, 99th percentile and maximum, in microseconds of the thread's
//    CPU time), for a table of the new personalities beside a table of ZQ players, 300
//    hands each with no presentation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Bench/BenchAIData.h"
#include "Bench/BenchSupport.h"
#include "Game/Code/AI/CardBits.h"
#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PokerAICrunchWeighted.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "Tests/Poker/Support/BettingTable.h"
#include "Tests/Poker/Support/ScriptedPlayers.h"
#include "Tests/Poker/Support/TableChecks.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {

const int kTableHands = 300;

// The static result makes the engine start and the mount happen once per process, whichever
// benchmark asks first. A failure is kept too, so a later call returns false without another try.
bool LoadAITables() {
  static const bool s_Loaded = [] {
    StartToolEngine();
    if (!MountHostDirectory(VORN_SOURCE_DIR "/Data/DATA.PAK/AI")) {
      return false;
    }
    bool ok = true;
    for (const char* file : {"AIDefaults.vqs", "CharacterProfiles.vqs", "HoleStrengths.vqs"}) {
      // The load stands before "&& ok" so that a file is still loaded after an earlier one has
      // failed.
      ok = CTableTextLoader().LoadFromFile(file, *CTable::s_pGlobalTable, false) && ok;
    }
    return ok;
  }();
  return s_Loaded;
}

void BM_WeightedCrunchAgainstPlainDeals(benchmark::State& state) {
  if (!LoadAITables()) {
    state.SkipWithError("the AI tables did not load");
    return;
  }
  CBettingTable table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {0, 2, 4, 6}, 10000);
  // None of these eight cards is on the flop below, so no card is in play twice.
  const char* const hands[4] = {"AS KD", "2C 3D", "4C 5D", "6C 8D"};
  for (int i = 0; i < 4; ++i) {
    CPokerPlayer& p = table.Player(i);
    table.Deal(p, hands[i]);
    p.m_pPlayerProfile = CTable::s_pGlobalTable->GetTable(CStringToID("Character_Profiles"), true)
                             ->GetTable(CStringToID("Weighted_Analyst"), true);
    p.SetAI(true);
    p.SetupAI(nullptr);
  }
  CPokerGame& game = table.m_Game;
  CDeck* deck = game.GetDeck();
  const char* const flop[3] = {"7C", "8S", "KH"};
  for (int i = 0; i < 3; ++i) {
    game.m_CommunityCards[i] = game.m_OrderedCommunityCardsHigh[i] = deck->ConvertStringToCard(flop[i]);
  }
  game.m_NumCommunityCards = 3;
  game.mNumActivePlayersInCurrentHand = 4;
  game.mNumPlayersBetThisRound = 2;  // three opponents simulated
  CPokerPlayer& player = table.Player(0);
  CAICrunch* cruncher = player.m_PokerAI.mp_AICrunchWeighted;

  // Slots 0 and 1 hold the player's own cards, 2 to 4 the flop, as indexes from 0 to 51.
  int known[5] = {};
  for (int i = 0; i < 2; ++i) {
    known[i] = player.m_HighHand.GetCard(i)->m_Index;
  }
  for (int i = 0; i < 3; ++i) {
    known[2 + i] = game.m_CommunityCards[i]->m_Index;
  }
  // The opponents' dealt cards count as unseen, since the player can't know them: 52 - 5 leaves 47
  // cards.
  int unseen[52];
  int count = 0;
  for (int c = 0; c < 52; ++c) {
    if (std::find(known, known + 5, c) == known + 5) {
      unseen[count++] = c;
    }
  }
  double crunch = 0.0;
  double plain = 0.0;
  u32 sink = 0;
  for (auto _ : state) {
    // Both are put back before each call and outside the measured span, so that every iteration
    // asks the cruncher for a new evaluation.
    player.SetNeedEvaluation(true);
    player.m_HighHand.m_EvaluatorState = 0;
    double start = ThreadSeconds();
    benchmark::DoNotOptimize(cruncher->CrunchNumbers(false));
    crunch += ThreadSeconds() - start;

    start = ThreadSeconds();
    for (int deal = 0; deal < kWeightedDealsPerCall; ++deal) {
      // All 47 cards are shuffled though a deal uses only the first 8: two for the board and two
      // for each of three opponents. The order left by one deal is the start of the next, which
      // does no harm to a full shuffle.
      for (int i = 0; i < count; ++i) {
        const int j = i + CardRandom.GetRandom(count - i);
        std::swap(unseen[i], unseen[j]);
      }
      // The board's set is built once per deal and copied for each of the four hands, so a hand
      // adds only its two hole cards.
      CCardBits board;
      for (int i = 0; i < 3; ++i) {
        board.AddCard(known[2 + i]);
      }
      board.AddCard(unseen[0]);
      board.AddCard(unseen[1]);
      CCardBits mine = board;
      mine.AddCard(known[0]);
      mine.AddCard(known[1]);
      const u32 value = mine.Evaluate().m_value;
      for (int k = 0; k < 3; ++k) {
        CCardBits theirs = board;
        // Opponent k takes the pair after the turn and river: k = 0 has unseen[2] and [3], k = 2
        // has unseen[6] and [7].
        theirs.AddCard(unseen[2 + 2 * k]);
        theirs.AddCard(unseen[3 + 2 * k]);
        // Ties count with losses here. The sum only gives the evaluations a use, so that they
        // aren't optimised away.
        sink += theirs.Evaluate().m_value >= value ? 1u : 0u;
      }
    }
    plain += ThreadSeconds() - start;
  }
  benchmark::DoNotOptimize(sink);
  const double n = static_cast<double>(state.iterations());
  state.counters["crunch_call_us"] = crunch * 1e6 / n;
  state.counters["plain_50_deals_us"] = plain * 1e6 / n;
  state.counters["ratio"] = plain > 0.0 ? crunch / plain : 0.0;
}

BENCHMARK(BM_WeightedCrunchAgainstPlainDeals)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

// The CPU time of every update whose player up is a computer player, over the hands.
std::vector<double> AIUpdates(const char* const* characters) {
  // Seeding on every call starts both tables from the same generator states, whatever ran before.
  ShuffleRandom.SetSeed(642258283);
  GameRandom.SetSeed(314159);
  CardRandom.SetSeed(642258283);
  CPokerSession* session = nullptr;
  CScriptedPlayers presenter(20261219);
  CPokerGame* game = &StartNineCharacterHoldem(session, characters);
  std::vector<double> updates;
  int hands = 0;
  int lastHand = game->m_NumHands;
  while (hands < kTableHands) {
    // A restart falls outside the two clock readings, so it adds nothing to an update's time.
    // lastHand is read again, or the new game's hand number would pass for a finished hand.
    if (gIsFinalState(game->m_GameState)) {
      game = &StartNineCharacterHoldem(session, characters);
      lastHand = game->m_NumHands;
    }
    // Who is up must be read before Update, which can move the turn on.
    const CPokerPlayer* up = game->GetWhoIsUp();
    const bool aiTurn = game->m_GameState == GS_BETTING && up != nullptr && up->m_bIsAI;
    const double start = ThreadSeconds();
    game->Update();
    const double us = (ThreadSeconds() - start) * 1e6;
    // The presenter runs after the time is taken, so its work isn't charged to the table.
    presenter.Present(*game);
    if (aiTurn) {
      updates.push_back(us);
    }
    if (game->m_NumHands != lastHand) {
      lastHand = game->m_NumHands;
      ++hands;
    }
  }
  session->Close();
  delete session;
  // The caller picks percentiles by position, so the times must be in ascending order.
  std::sort(updates.begin(), updates.end());
  return updates;
}

void BM_LongestUpdateNewPersonalitiesBesideZQ(benchmark::State& state) {
  if (!LoadAITables()) {
    state.SkipWithError("the AI tables did not load");
    return;
  }
  static const char* const kNew[9] = {"Odin_Reckoner", "Odin_Wildcard",  "Monk_Charter",
                                      "Weighted_Analyst", "Fixed_Caller", "Script_Passive",
                                      "Script_Aggressive", "Weighted_Analyst", "Odin_Reckoner"};
  static const char* const kZQ[9] = {"ZQ_Rock",  "ZQ_Loose",   "ZQ_Regular", "ZQ_Counter", "ZQ_Rock",
                                     "ZQ_Loose", "ZQ_Regular", "ZQ_Counter", "ZQ_Loose"};
  for (auto _ : state) {
    const std::vector<double> tables[2] = {AIUpdates(kNew), AIUpdates(kZQ)};
    const char* const names[2] = {"new", "zq"};
    for (int t = 0; t < 2; ++t) {
      const std::vector<double>& u = tables[t];
      // The position is rounded down: of 1,000 updates, 0.5 gives index 499, 0.99 gives 989 and
      // 1.0 gives 999, the longest. An empty list gives 0.
      const auto at = [&u](double p) { return u.empty() ? 0.0 : u[static_cast<size_t>(p * (u.size() - 1))]; };
      state.counters[std::string(names[t]) + "_median_us"] = at(0.5);
      state.counters[std::string(names[t]) + "_p99_us"] = at(0.99);
      state.counters[std::string(names[t]) + "_max_us"] = at(1.0);
    }
  }
}

// One iteration is enough, as each table's 300 hands are the sample; a further one would overwrite
// the counters.
BENCHMARK(BM_LongestUpdateNewPersonalitiesBesideZQ)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
