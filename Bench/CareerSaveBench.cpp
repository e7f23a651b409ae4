// The career file of the sample disc's career (its career data, saved-game slots and a
// collection of owned items): building the 75,776-byte file and validating and loading it
// back, against zlib's crc32 over the same 0x127F8 bytes twice (the file's two checksums
// at their least). Thread time of the measured calls only; the counter ratio_to_two_crc32
// is the build and load's time over the two checksums'.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include "Bench/BenchSupport.h"
#include "Game/Code/CareerSaveData.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {

const int kRounds = 200;

bool LoadSampleCareer() {
  if (!MountHostDirectory(VORN_SOURCE_DIR "/Data/DATA.PAK")) {
    return false;
  }
  bool ok = true;
  for (const char* file : {"AI/CareerTables.vqs", "AI/SavedGameTables.vqs", "AI/CareerSave.vqs", "Shell/ShellGlobals.vqs"}) {
    ok = CTableTextLoader().LoadFromFile(file, *CTable::s_pGlobalTable, false) && ok;
  }
  // The file's own work: no game state to gather or rebind here.
  CTable::s_pGlobalTable->Delete(CStringToID("preSaveFunctions"));
  CTable::s_pGlobalTable->Delete(CStringToID("postLoadFunctions"));
  const CTable* chips = CTable::s_pGlobalTable->GetTable(CStringToID("CollectorChipItems"), false);
  CTable* owned = CTable::s_pGlobalTable->AddTable(CStringToID("SavedUnlockables"))
                      ->AddTable(CStringToID("OwnedCollectorChips"));
  for (const CTableItem* chip = chips != nullptr ? chips->m_pItemListHead : nullptr; chip != nullptr;
       chip = chip->GetNextItem()) {
    owned->AddInteger(chip->GetName(), 1);
  }
  return ok && chips != nullptr;
}

void BM_CareerFileBuildAndLoadAgainstTwoCrc32(benchmark::State& state) {
  static const bool s_bStarted = (StartToolEngine(), true);
  (void)s_bStarted;
  if (!LoadSampleCareer()) {
    state.SkipWithError("the sample career did not load");
    return;
  }
  f64 file = 0.0;
  f64 crc = 0.0;
  for (auto _ : state) {
    f64 start = ThreadSeconds();
    for (int i = 0; i < kRounds; ++i) {
      u8* buffer = gBuildCareerSaveBuffer();
      if (buffer == nullptr || !gLoadCareerSaveBuffer(buffer, static_cast<int>(kCareerFileBytes))) {
        state.SkipWithError("the career file did not load back");
        MemFree(buffer);
        return;
      }
      MemFree(buffer);
    }
    file += ThreadSeconds() - start;
    u8* buffer = gBuildCareerSaveBuffer();
    start = ThreadSeconds();
    for (int i = 0; i < kRounds; ++i) {
      uLong sum = crc32(0L, buffer + 8, kCareerFileBytes - 8);
      sum = crc32(sum, buffer + 8, kCareerFileBytes - 8);
      benchmark::DoNotOptimize(sum);
    }
    crc += ThreadSeconds() - start;
    MemFree(buffer);
  }
  const f64 rounds = static_cast<f64>(state.iterations()) * kRounds;
  state.counters["us_per_build_and_load"] = file * 1e6 / rounds;
  state.counters["us_per_two_crc32"] = crc * 1e6 / rounds;
  state.counters["ratio_to_two_crc32"] = crc > 0.0 ? file / crc : 0.0;
}
BENCHMARK(BM_CareerFileBuildAndLoadAgainstTwoCrc32)->Iterations(3);

}  // namespace
