// Arbitrary bytes as a particle file: the emitter is built from it, run for a second of
// updates with its child emitters, drawn, and destroyed. Reading stays inside the file, pools
// beyond the file limits are refused, no count of the pool goes wrong (that stops the
// program), and destroying the emitter gives back every byte it took.
#include <cstdint>
#include <cstdlib>

#include "AssetFuzzSupport.h"
#include "Particles/ParticleEmitter.h"

namespace {
bool StartParticles() {
  const u32 tool = CStringToID("HeapTool");
  for (const char* alias : {"HeapRwDriverTemp", "HeapRwGeometry"}) {
    MemAliasHeap(CStringToID(alias), STRATEGY_PERM, tool);
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* name = asset_fuzz::Begin(data, size);
  static const bool s_bStarted = StartParticles();
  (void)s_bStarted;
  MemPushHeap(CStringToID("HeapTool"));
  const u32 before = MemGetHeapFreeMemory(CStringToID("HeapTool"));
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  u32 models[4] = {};
  {
    CParticleEmitter emitter(name);
    for (int i = 0; i < 30; ++i) {
      emitter.Update(1.0f / 30.0f);
    }
    emitter.Render();
    asset_fuzz::Flush();
    const EmitterControls* sets[2] = {&emitter.m_ParentControls, &emitter.m_ChildControls};
    for (int i = 0; i < 2; ++i) {
      models[2 * i] = CStringToID(sets[i]->m_HeadGeomName);
      models[2 * i + 1] = CStringToID(sets[i]->m_EmitGeomName);
    }
  }
  // What the file's names loaded belongs to the asset manager until released.
  assets->ReleaseTextures(true);
  for (u32 model : models) {
    assets->ReleaseGeometry(model);
  }
  if (MemGetHeapFreeMemory(CStringToID("HeapTool")) != before) {
    std::abort();
  }
  MemPopHeap();
  return 0;
}
