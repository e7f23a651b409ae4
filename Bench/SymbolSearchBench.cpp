// SearchMapFileForSymbol against std::upper_bound over the same symbols, in the same run.
// Workload: a map of 20,000 symbols (0x30 bytes every 0x40) loaded from a disc of its own;
// 65,536 look-ups at fixed pseudo-random addresses across the map, a quarter of them between
// symbols. Counters: nanoseconds per look-up each way and their ratio (map / upper_bound).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Console/DVD/DVD.h"
#include "Console/Host/Options.h"
#include "Console/OS/OS.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/Memory/MemMapFile.h"
#include "System/Memory/Memory.h"
#include "Tools/SymMap/SymbolMap.h"

namespace {
// Builds a synthetic symbol map, loads it through the engine's disc and memory layers, and times
// the same addresses through SearchMapFileForSymbol and std::upper_bound. LoadBenchMap fills the
// symbol list that is both written to the map file and searched by the reference, so the two ways
// answer from the same data. Each iteration runs all look-ups one way and then the other, and adds
// up their times separately.
const u32 kSymbols = 20000;
const int kLookups = 1 << 16;
const u32 kHeapSize = 64u << 20;

bool LoadBenchMap(std::vector<SMapSymbol>& symbols) {
  OSInit();
  MemInitSystem();
  MemCreateHeap(CStringToID("HeapBench"), STRATEGY_LO_HI, std::aligned_alloc(4096, kHeapSize), kHeapSize);
  MemAliasHeap(CStringToID("HeapTemp"), STRATEGY_TEMP, CStringToID("HeapBench"));
  MemAliasHeap(CStringToID("HeapDebug"), STRATEGY_LO_HI, CStringToID("HeapBench"));
  g_cEngineConfig.m_eEffectivePlatform = MAJOR_PLATFORM_WII;
  g_cEngineConfig.m_bRunFromCD = true;
  // The process id keeps two runs at the same time out of each other's directory.
  const std::string disc = "/tmp/vorn-bench-symmap-" + std::to_string(getpid());
  std::filesystem::create_directories(disc);
  for (u32 i = 0; i < kSymbols; ++i) {
    // Symbol 3 covers 0x1000C0 to 0x1000EF and leaves a gap up to 0x1000FF. Addresses ascend, as
    // upper_bound requires.
    symbols.push_back({0x100000 + i * 0x40, 0x30, 0, "Symbol" + std::to_string(i)});
  }
  const std::vector<uint8_t> map = WriteSymbolMap(symbols);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the disc layer opens it.
  std::ofstream(disc + "/" + MapFileName(), std::ios::binary)
      .write(reinterpret_cast<const char*>(map.data()), static_cast<std::streamsize>(map.size()));
  HostGetOptions().disc = disc;
  DVDInit();
  const bool loaded = LoadMapFile();
  std::filesystem::remove_all(disc);
  return loaded;
}

void BM_MapSearchVsUpperBound(benchmark::State& state) {
  std::vector<SMapSymbol> symbols;
  if (!LoadBenchMap(symbols)) {
    state.SkipWithError("the map did not load");
    return;
  }
  // The starts stand apart from the symbols but in the same order, so one index fits both.
  std::vector<uintptr_t> starts;
  for (const SMapSymbol& s : symbols) {
    starts.push_back(s.address);
  }
  std::vector<uintptr_t> addresses(kLookups);
  // The fixed seed gives the same addresses in each run.
  u32 seed = 99;
  for (uintptr_t& a : addresses) {
    seed = seed * 1664525u + 1013904223u;
    // The shift drops the generator's low bits, which repeat after short periods. The remainder
    // keeps the address within the map's 20,000 * 0x40 = 1,280,000 bytes.
    a = 0x100000 + (seed >> 8) % (kSymbols * 0x40);
  }
  double mapNs = 0;
  double boundNs = 0;
  size_t found = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (uintptr_t a : addresses) {
      // The map's names begin with S, so the first letter tells a hit. The count is there to keep
      // the results in use.
      found += SearchMapFileForSymbol(reinterpret_cast<const void*>(a))[0] == 'S' ? 1 : 0;
    }
    mapNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    start = std::chrono::steady_clock::now();
    for (uintptr_t a : addresses) {
      const auto it = std::upper_bound(starts.begin(), starts.end(), a);
      // upper_bound finds the first start above the address, so the candidate is the one before
      // it. For 0x1000D0 i is 4, and the offset into symbol 3 is 0x10, below 0x30: a hit. For
      // 0x1000F5 the offset is 0x35: a gap.
      const size_t i = static_cast<size_t>(it - starts.begin());
      found += i > 0 && a - starts[i - 1] < symbols[i - 1].size ? 1 : 0;
    }
    boundNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  }
  benchmark::DoNotOptimize(found);
  const double lookups = static_cast<double>(state.iterations()) * kLookups;
  state.counters["map_ns_per_lookup"] = mapNs / lookups;
  state.counters["upper_bound_ns_per_lookup"] = boundNs / lookups;
  state.counters["map_to_upper_bound"] = mapNs / boundNs;
  state.SetLabel("SearchMapFileForSymbol vs std::upper_bound, 20,000 symbols");
  UnloadMapFile();
}
}  // namespace

// With a fixed count the library does not call the function again to find one, so the memory
// system and the map are set up once per run.
BENCHMARK(BM_MapSearchVsUpperBound)->Unit(benchmark::kMillisecond)->Iterations(20);
