// The write of a saved game in progress after every hand: SaveGameInfo of a nine-seat table
// with the 100-entry roster, then gBuildGameDataForSaving of that slot into its global
// sub-table, against a raw copy of the same ssavedGameInfo. Thread time of the measured calls
// only; the counter ratio_to_raw_copy is the save's time over the copy's.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "Bench/BenchAIData.h"
#include "Bench/BenchSupport.h"
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/SavedGames.h"
#include "Table/Table.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {

const int kSaves = 2000;
const char* const kCharacters[9] = {"ZQ_Rock",  "ZQ_Loose",   "ZQ_Regular", "ZQ_Counter", "ZQ_Rock",
                                    "ZQ_Loose", "ZQ_Regular", "ZQ_Counter", "ZQ_Loose"};

void FillRoster() {
  for (int i = 0; i < CPlayerManager::kNumTournPlayers; ++i) {
    CTournamentPlayer* entry = gPlayerManager.GetPMTournPlayer(i);
    std::snprintf(entry->m_Name, sizeof entry->m_Name, "Entrant %03d", i);
    entry->m_PlayerSysID = 0x50000u + static_cast<u32>(i);
    entry->m_InUse = true;
    entry->m_Cash = 100 * i;
    entry->m_VoiceIndex = i % 58;
  }
}

void BM_SaveGameInfoAndStoredFormAgainstRawCopy(benchmark::State& state) {
  static const bool s_bStarted = (StartToolEngine(), true);
  (void)s_bStarted;
  if (!LoadAITables()) {
    state.SkipWithError("the AI tables did not load");
    return;
  }
  CPokerSession* session = nullptr;
  CPokerGame& game = StartNineCharacterHoldem(session, kCharacters);
  FillRoster();
  const eSavedDataType kind = gGetCurrentSaveDataType();
  CTable::s_pGlobalTable->AddTable(gGameSavedData[kind]);
  static ssavedGameInfo s_Copy;
  f64 save = 0.0;
  f64 copy = 0.0;
  for (auto _ : state) {
    f64 start = ThreadSeconds();
    for (int i = 0; i < kSaves; ++i) {
      game.SaveGameInfo(1);
      gBuildGameDataForSaving(kind, gGameSavedData[kind]);
    }
    save += ThreadSeconds() - start;
    start = ThreadSeconds();
    for (int i = 0; i < kSaves; ++i) {
      s_Copy = *gGetSaveDataPtr(kind);
      benchmark::DoNotOptimize(&s_Copy);
      benchmark::ClobberMemory();
    }
    copy += ThreadSeconds() - start;
  }
  const f64 saves = static_cast<f64>(state.iterations()) * kSaves;
  state.counters["us_per_save"] = save * 1e6 / saves;
  state.counters["us_per_raw_copy"] = copy * 1e6 / saves;
  state.counters["ratio_to_raw_copy"] = copy > 0.0 ? save / copy : 0.0;
  CTable::s_pGlobalTable->Delete(gGameSavedData[kind]);
  session->Close();
  delete session;
}
BENCHMARK(BM_SaveGameInfoAndStoredFormAgainstRawCopy)->Iterations(3);

}  // namespace
