// MemMalloc/MemFree against glibc malloc/free on one mixed workload, in the same run.
// Workload: 1,024 slots; each step picks a slot and frees what it holds or fills it with a
// block of 16 to 4,096 bytes; a quarter of the blocks are temporary (HI_LO heap), the rest
// permanent (LO_HI heap), both on one 64 MB area. Counters: nanoseconds per step of each
// allocator and their ratio (engine / glibc; below 1 is faster than glibc).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

namespace {
const int kSlots = 1024;
const int kSteps = 1 << 16;
const u32 kAreaSize = 64u << 20;

struct SStep {
  u16 m_uSlot;
  u16 m_uSize;  // 0: free the slot
  bool m_bTemp;
};

std::vector<SStep> MakeWorkload() {
  std::vector<SStep> steps(kSteps);
  std::vector<bool> full(kSlots, false);
  u32 seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (SStep& step : steps) {
    step.m_uSlot = static_cast<u16>(next() % kSlots);
    step.m_bTemp = next() % 4 == 0;
    step.m_uSize = full[step.m_uSlot] ? 0 : static_cast<u16>(16 + next() % (4096 - 16 + 1));
    full[step.m_uSlot] = !full[step.m_uSlot];
  }
  return steps;
}

template <class Alloc, class Free>
double RunNanoseconds(const std::vector<SStep>& steps, void** slots, Alloc alloc, Free release) {
  const auto start = std::chrono::steady_clock::now();
  for (const SStep& step : steps) {
    void*& slot = slots[step.m_uSlot];
    if (step.m_uSize == 0) {
      release(slot);
      slot = nullptr;
    } else {
      slot = alloc(step.m_uSize, step.m_bTemp);
      static_cast<char*>(slot)[0] = 1;
    }
  }
  for (int i = 0; i < kSlots; ++i) {
    if (slots[i] != nullptr) {
      release(slots[i]);
      slots[i] = nullptr;
    }
  }
  benchmark::ClobberMemory();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

void BM_MixedWorkloadHeapsVsGlibc(benchmark::State& state) {
  const std::vector<SStep> steps = MakeWorkload();
  void* area = std::aligned_alloc(4096, kAreaSize);
  const u32 perm = CStringToID("HeapBenchPerm");
  const u32 temp = CStringToID("HeapBenchTemp");
  MemInitSystem();
  MemCreateHeap(perm, STRATEGY_LO_HI, area, kAreaSize);
  MemAliasHeap(temp, STRATEGY_HI_LO, perm);
  void* slots[kSlots] = {};

  double heapNs = 0;
  double glibcNs = 0;
  for (auto _ : state) {
    heapNs += RunNanoseconds(
        steps, slots,
        [temp](u32 size, bool isTemp) {
          if (!isTemp) {
            return MemMalloc(size);
          }
          MemPushHeap(temp);
          void* p = MemMalloc(size);
          MemPopHeap();
          return p;
        },
        [](void* p) { MemFree(p); });
    glibcNs += RunNanoseconds(
        steps, slots, [](u32 size, bool) { return std::malloc(size); }, [](void* p) { std::free(p); });
  }
  const double steps_run = static_cast<double>(state.iterations()) * kSteps;
  state.counters["heap_ns_per_step"] = heapNs / steps_run;
  state.counters["glibc_ns_per_step"] = glibcNs / steps_run;
  state.counters["heap_to_glibc"] = heapNs / glibcNs;
  state.SetLabel("MemMalloc/MemFree (perm LO_HI, temp HI_LO) vs malloc/free, 16..4096 bytes");

  MemInitSystem();
  std::free(area);
}
}  // namespace

BENCHMARK(BM_MixedWorkloadHeapsVsGlibc)->Unit(benchmark::kMillisecond);
