// The particle manager's update of 64 emitters of 100 live particles each against a bare loop
// that only moves 6,400 positions by their velocities.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "Particles/Particle.h"
#include "Particles/ParticleEmitter.h"
#include "Particles/ParticleManager.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Tools/TableCompiler/ToolEngine.h"

namespace {
// Times one manager update on a steady load against the least work that moves as many points. The
// first call builds the manager and its emitters in a static and runs one update to fill them.
// Later updates therefore work on the same population, pass after pass, and set-up stays outside
// the timing.
const int kEmitters = 64;
const u32 kParticles = 100;
const f32 kStep = 1.0f / 30.0f;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// 64 registered emitters, each with a full pool of immortal quads.
CParticleManager& Emitters() {
  static CParticleManager* s_pManager = [] {
    StartToolEngine();
    MemAliasHeap(CStringToID("HeapParticleManager"), STRATEGY_PERM, CStringToID("HeapTool"));
    // The heap pushed here stays current while the manager, system and emitters are created and is
    // popped only after the first update. An early return in between would leave it pushed.
    MemPushHeap(CStringToID("HeapTool"));
    CParticleManager::Initialize(64);
    if (CSystem::s_pCSystem == nullptr) {
      CSystem::s_pCSystem = new CSystem;
    }
    EmitterControls controls;
    controls.m_RenderType = PT_QUAD;
    controls.m_TotalParticles = controls.m_MaxParticles = kParticles;
    // 3000 a second over a step of 1/30 s comes to 100 particles, the size of the pool, so the
    // single update below is enough to fill it.
    controls.m_EmitPerSecond = 3000;
    controls.m_Immortal = 1;
    controls.m_pForces[0] = CVec3f(0.0f, -0.01f, 0.0f);
    controls.m_SpeedDelta = 0.001f;
    CParticleManager* manager = CParticleManager::Get();
    for (int i = 0; i < kEmitters; ++i) {
      CParticleEmitter* emitter = new CParticleEmitter(controls);
      emitter->RecalcMainForce(false);
      // The number makes each name different, Bench0 to Bench63, and the name is also the key in
      // the manager's table.
      emitter->m_Name = CStringToID(("Bench" + std::to_string(i)).c_str());
      manager->m_cEmitters.AddItem(emitter->m_Name, emitter);
      // The emitters are put into the table directly, so the manager's own count is raised by hand
      // to match.
      ++manager->m_NumEmitters;
    }
    manager->UpdateEmitters(kStep);
    MemPopHeap();
    return manager;
  }();
  return *s_pManager;
}

void BM_UpdateEmitters(benchmark::State& state) {
  CParticleManager& manager = Emitters();
  std::vector<CVec3f> position(kEmitters * kParticles), velocity(kEmitters * kParticles, CVec3f(0.0f, 1.0f, 0.0f));
  double engine = 0, peer = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    manager.UpdateEmitters(kStep);
    auto middle = std::chrono::steady_clock::now();
    for (size_t i = 0; i < position.size(); ++i) {
      // The peer uses the same time step but applies no forces, emission or lifetime, so the ratio
      // shows what the rest of the update costs over plain movement.
      position[i] = position[i] + velocity[i] * kStep;
    }
    benchmark::DoNotOptimize(position.data());
    auto end = std::chrono::steady_clock::now();
    engine += Seconds(middle - start);
    peer += Seconds(end - middle);
  }
  ReportRatio(state, engine, peer, "UpdateEmitters(64 x 100) / bare position loop");
}
BENCHMARK(BM_UpdateEmitters);
}  // namespace
