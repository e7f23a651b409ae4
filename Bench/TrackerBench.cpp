// An allocation and free with the allocation tracker on (a record, the stack walk, and the
// free's history record) against the same pair with it off, in the same run.
// Workload: 64-byte blocks from a LO_HI heap on a 64 MB area, 4,096 pairs a round, on the
// main thread, with the tracker's 49,152 records. Counters: nanoseconds per pair each way
// and their ratio (on / off).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "System/Core/SysID.h"
#include "System/Core/ThreadMutex.h"
#include "System/Memory/MemTracker.h"
#include "System/Memory/Memory.h"

namespace {
const int kPairs = 4096;
const u32 kAreaSize = 64u << 20;

// A few frames between the caller and the allocator, as in real code.
__attribute__((noinline)) void* AllocateThere(int depth) {
  if (depth > 0) {
    void* p = AllocateThere(depth - 1);
    benchmark::DoNotOptimize(p);
    return p;
  }
  return MemMalloc(64);
}

double PairsNanoseconds() {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kPairs; ++i) {
    void* p = AllocateThere(6);
    MemFree(p);
  }
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

void BM_AllocFreeTrackerOnVsOff(benchmark::State& state) {
  void* area = std::aligned_alloc(4096, kAreaSize);
  MemInitSystem();
  MemCreateHeap(CStringToID("HeapBench"), STRATEGY_LO_HI, area, kAreaSize);
  if (CThreadManager::s_uMainThreadID == 0) {
    CThreadManager::SetMainThreadID();
  }
  double onNs = 0;
  double offNs = 0;
  for (auto _ : state) {
    offNs += PairsNanoseconds();
    MemEnableTracker();
    onNs += PairsNanoseconds();
    MemDisableTracker();
  }
  const double pairs = static_cast<double>(state.iterations()) * kPairs;
  state.counters["on_ns_per_pair"] = onNs / pairs;
  state.counters["off_ns_per_pair"] = offNs / pairs;
  state.counters["on_to_off"] = onNs / offNs;
  state.SetLabel("MemMalloc(64)+MemFree, tracker on (stack walk, history) vs off");
  MemInitSystem();
  std::free(area);
}
}  // namespace

BENCHMARK(BM_AllocFreeTrackerOnVsOff)->Unit(benchmark::kMillisecond)->Iterations(20);
