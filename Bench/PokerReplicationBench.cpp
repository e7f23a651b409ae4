// The table's replication: a full update of a 9-seat hold'em table in mid-hand (all 17
// groups) written and read back by a second table, against copying the same bytes one by
// one through a raw CNetBuffer, as a ratio; and what a host sends per hand at a 9-player
// table: the payload of the dirty groups of the table and its players, flushed after every
// update and before every nudge as the host does, and the nudge messages (34) and decision
// timers (37) for one remote console. Both bound their own run time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/PokerNetMessages.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "NetTransport/CNetBuffer.h"
#include "Tests/Poker/Support/ScriptedPlayers.h"
#include "Tests/Poker/Support/TableChecks.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {

const u32 kAllTableGroups = 0x1FFFF;

class CBenchSession {
 public:
  CBenchSession() {
    static const bool s_bStarted = (StartToolEngine(), true);
    (void)s_bStarted;
    SGameInitParameters params;
    gInitDefaultGameParameters(&params);
    params.decisionTimer = 0;
    params.aiGame = 0;
    params.gameType = PG_TEXAS_HOLD_EM;
    params.bettingType = BETLIMIT_NO_LIMIT;
    params.numPlayers = 9;
    params.blind = 20;
    m_session.CreateSession(&params, SESSION_LOCAL);
    for (CPokerPlayer* p : Game().m_PlayerList) {
      if (p != nullptr) {
        CScriptedPlayers::MakeScripted(*p);
      }
    }
  }
  ~CBenchSession() {
    Attach(false);
    m_session.Close();
  }
  CPokerGame& Game() { return *m_session.GetGame(0); }
  // Attached objects record their dirty groups as on a host.
  void Attach(bool on) {
    Game().m_bIsAttached = on;
    for (int i = 0; i < m_session.GetMaxSessionPlayers(); ++i) {
      m_session.GetSessionPlayer(i)->m_bIsAttached = on;
    }
  }
  CPokerSession m_session;
};

void BM_FullTableUpdateAgainstRawCopy(benchmark::State& state) {
  ShuffleRandom.SetSeed(642258283);
  GameRandom.SetSeed(314159);
  CBenchSession host, client;
  CScriptedPlayers scripted(20261219);
  CPokerGame& game = host.Game();
  while (game.m_NumCommunityCards < 3) {
    scripted.Step(game);
  }
  std::vector<u8> bytes(8192), copy(8192);
  game.m_writeFlags = kAllTableGroups;
  CNetBuffer out(bytes.data(), static_cast<u32>(bytes.size()));
  game.Serialize(out);
  const u32 size = out.GetFilledSize();
  double tableSeconds = 0.0, rawSeconds = 0.0;
  CPokerGame& copyTable = client.Game();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    CNetBuffer write(bytes.data(), static_cast<u32>(bytes.size()));
    game.Serialize(write);
    CNetBuffer read(bytes.data(), write.GetFilledSize());
    read.AddFilledSize(write.GetFilledSize());
    copyTable.m_readFlags = kAllTableGroups;
    const bool ok = copyTable.Deserialize(read);
    benchmark::DoNotOptimize(ok);
    auto middle = std::chrono::steady_clock::now();
    CNetBuffer rawWrite(copy.data(), static_cast<u32>(copy.size()));
    for (u32 i = 0; i < size; ++i) {
      rawWrite << bytes[i];
    }
    CNetBuffer rawRead(copy.data(), size);
    rawRead.AddFilledSize(size);
    u8 sum = 0;
    for (u32 i = 0; i < size; ++i) {
      u8 b = 0;
      rawRead >> b;
      sum = static_cast<u8>(sum + b);
    }
    benchmark::DoNotOptimize(sum);
    auto end = std::chrono::steady_clock::now();
    tableSeconds += std::chrono::duration<double>(middle - start).count();
    rawSeconds += std::chrono::duration<double>(end - middle).count();
  }
  copyTable.m_readFlags = 0;
  state.counters["bytes"] = size;
  state.counters["table/raw"] = rawSeconds > 0.0 ? tableSeconds / rawSeconds : 0.0;
}

// The dirty groups of the table and its players as one flush would send them; clears them.
u32 FlushBytes(CBenchSession& bench, std::vector<u8>& scratch) {
  u32 total = 0;
  auto flush = [&](CNetStateObject& object) {
    if (object.m_writeFlags != 0) {
      CNetBuffer buffer(scratch.data(), static_cast<u32>(scratch.size()));
      object.Serialize(buffer);
      total += buffer.GetFilledSize();
      object.m_writeFlags = 0;
    }
  };
  flush(bench.Game());
  for (int i = 0; i < bench.m_session.GetMaxSessionPlayers(); ++i) {
    flush(*bench.m_session.GetSessionPlayer(i));
  }
  return total;
}

void BM_HostBytesPerHandNinePlayers(benchmark::State& state) {
  ShuffleRandom.SetSeed(642258283);
  GameRandom.SetSeed(314159);
  CScriptedPlayers scripted(20261220);
  std::vector<u8> scratch(8192);
  const u32 nudgeBytes = 20;  // message 34 to the one remote console
  const u32 timerBytes = 8;   // message 37
  CBenchSession* bench = new CBenchSession;
  bench->Attach(true);
  long long hands = 0;
  double bytes = 0.0;
  for (auto _ : state) {
    if (gIsFinalState(bench->Game().m_GameState)) {
      state.PauseTiming();
      delete bench;
      bench = new CBenchSession;
      bench->Attach(true);
      state.ResumeTiming();
    }
    CPokerGame& game = bench->Game();
    const int hand = game.m_NumHands;
    while (game.m_NumHands == hand && !gIsFinalState(game.m_GameState)) {
      const int displayed = game.m_WhoIsDisplayed;
      scripted.Act(game);
      game.Update();
      // Every nudge is a flush and a message 34; a new seat shown up is a message 37.
      const int nudges = game.m_Nudge.NudgePending();
      bytes += FlushBytes(*bench, scratch) + static_cast<double>(nudges) * nudgeBytes +
               (game.m_WhoIsDisplayed != displayed ? timerBytes : 0);
      scripted.Present(game);
    }
    ++hands;
  }
  delete bench;
  state.counters["bytes/hand"] = hands > 0 ? bytes / static_cast<double>(hands) : 0.0;
}

BENCHMARK(BM_FullTableUpdateAgainstRawCopy)->MinTime(0.5);
BENCHMARK(BM_HostBytesPerHandNinePlayers)->MinTime(1.0);

}  // namespace
