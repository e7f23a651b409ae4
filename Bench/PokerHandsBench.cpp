// Complete hands per second at a full table with no presentation (every nudge played the
// moment it is queued): hold'em No Limit with 9 players and seven-card stud Limit with 7,
// every player scripted, choosing at random among his legal decisions through the HUD's
// input calls. A game that ends with a winner is started again, outside the timing.
#include <benchmark/benchmark.h>

#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "Tests/Poker/Support/ScriptedPlayers.h"
#include "Tools/TableCompiler/ToolEngine.h"
#include "Tests/Poker/Support/TableChecks.h"

namespace {

class CBenchTable {
 public:
  CBenchTable(ePokerGameType type, eBetLimitType limit, int players) {
    gInitDefaultGameParameters(&m_Params);
    m_Params.decisionTimer = 0;
    m_Params.aiGame = 0;
    m_Params.gameType = type;
    m_Params.bettingType = limit;
    m_Params.numPlayers = players;
    m_Params.blind = 20;
    m_Params.minLimit = 20;
    m_Params.ante = 5;
  }
  ~CBenchTable() { Close(); }

  CPokerGame& Start() {
    Close();
    m_Session = new CPokerSession;
    m_Session->CreateSession(&m_Params, SESSION_LOCAL);
    CPokerGame& game = *m_Session->GetGame(0);
    for (CPokerPlayer* p : game.m_PlayerList) {
      if (p != nullptr) {
        CScriptedPlayers::MakeScripted(*p);
      }
    }
    return game;
  }

 private:
  void Close() {
    if (m_Session != nullptr) {
      m_Session->Close();
      delete m_Session;
      m_Session = nullptr;
    }
  }

  SGameInitParameters m_Params;
  CPokerSession* m_Session = nullptr;
};

void PlayHands(benchmark::State& state, ePokerGameType type, eBetLimitType limit, int players) {
  static const bool s_bStarted = (StartToolEngine(), true);
  (void)s_bStarted;
  ShuffleRandom.SetSeed(642258283);
  GameRandom.SetSeed(314159);
  CBenchTable bench(type, limit, players);
  CScriptedPlayers scripted(20261218);
  CPokerGame* game = &bench.Start();
  long long hands = 0;
  for (auto _ : state) {
    if (gIsFinalState(game->m_GameState)) {
      state.PauseTiming();
      game = &bench.Start();
      state.ResumeTiming();
    }
    const int hand = game->m_NumHands;
    while (game->m_NumHands == hand && !gIsFinalState(game->m_GameState)) {
      scripted.Step(*game);
    }
    ++hands;
  }
  state.counters["hands/s"] = benchmark::Counter(static_cast<double>(hands), benchmark::Counter::kIsRate);
}

void BM_HoldemNoLimitNinePlayers(benchmark::State& state) { PlayHands(state, PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, 9); }
void BM_SevenCardStudLimitSevenPlayers(benchmark::State& state) {
  PlayHands(state, PG_SEVEN_CARD_STUD, BETLIMIT_MIN_LIMIT, 7);
}

BENCHMARK(BM_HoldemNoLimitNinePlayers);
BENCHMARK(BM_SevenCardStudLimitSevenPlayers);

}  // namespace
