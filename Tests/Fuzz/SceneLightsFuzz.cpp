// Arbitrary bytes as a light-set file on the disc: the first three sets are read, streamed,
// and each set that reads is chosen for a sphere and uploaded to the recording graphics back
// end. Reading must stay inside the file and its chunks, and a set's claimed count must not
// allocate beyond the bound.
#include <cstdint>
#include <cstdlib>

#include "Assets/AssetManager.h"
#include "Assets/SceneLights.h"
#include "Console/GX/GX.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXRecorder.h"
#include "TableFuzzSupport.h"

namespace {
GXRecorder& Recorder() {
  static GXRecorder s_recorder;
  return s_recorder;
}

// The asset manager with a descriptor set whose light-set heap is the tools' heap, and the
// graphics library on the recorder.
bool StartOnce() {
  MemAliasHeap(CStringToID("HeapAssetManager"), STRATEGY_PERM, CStringToID("HeapTool"));
  CAssetManager::Initialize(1, 1, 1, 1, 1, 1);
  static SAllocDescSet s_descriptors = {};
  s_descriptors.lightsetAlloc.heapLightset = CStringToID("HeapTool");
  CAssetManager::s_pGlobalAssetManager->AddAllocDescSet(&s_descriptors, CStringToID("Fuzz"));
  CAssetManager::s_pGlobalAssetManager->SetAllocDescSet(CStringToID("Fuzz"));
  GXHostSetBackend(&Recorder());
  GXInit(nullptr, 0);
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* pName = table_fuzz::PutOnDisc(data, size);
  static const bool s_bStarted = StartOnce();
  (void)s_bStarted;
  // Each input starts without a remembered set, so runs repeat.
  CSceneLights::m_LastFile = 0;
  const CSphere sphere(CVec3f(), 50.0f);
  CMtx4x4f inverse;
  inverse.mTrans = CVec4f(10.0f, -5.0f, 2.0f, 1.0f);
  for (u32 index = 0; index < 3; ++index) {
    CSceneLights set;
    if (!set.ReadFromFile(pName, index)) {
      continue;
    }
    if (set.m_NumLights > CSceneLights::kMaxLights) {
      std::abort();
    }
    set.m_pCurrentBoundingSphere = &sphere;
    set.m_pCurrentInverseWorldspaceMatrix = index == 1 ? &inverse : nullptr;
    set.UploadLights();
    GXDrawDone();
    Recorder().Clear();
    set.SetShadowCaster();
    set.ResetLights();
  }
  return 0;
}
