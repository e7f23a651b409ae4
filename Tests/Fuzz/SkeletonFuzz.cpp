// Arbitrary bytes as a "SKEL" chunk, read streamed and in memory: reading must stay inside the
// chunk and a refused skeleton must leave nothing behind; a read one is posed (skinning and
// articulation), uploaded, copied and released.
#include <cstdint>
#include <cstdlib>

#include "AssetFuzzSupport.h"
#include "Assets/Animation.h"
#include "Assets/Skeleton.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* name = asset_fuzz::Begin(data, size);
  const u32 heap = CStringToID("HeapTool");
  MemPushHeap(heap);
  for (bool bInMemory : {false, true}) {
    CRiffFile file;
    if (!file.Open(name, "rb", bInMemory, heap)) {
      break;
    }
    CRiffInfo chunk;
    chunk.m_uType = gRiffID("SKEL");
    CSkeleton skeleton;
    if (file.Descend(&chunk, nullptr)) {
      const u32 before = MemGetHeapFreeMemory(heap);
      if (!skeleton.Read(file, &chunk)) {
        if (skeleton.m_pInverseMatrices != nullptr || MemGetHeapFreeMemory(heap) != before) {
          std::abort();
        }
      } else {
        CAnimation pose;
        pose.CreateEmptyAnim(skeleton.m_NumBones);
        CMtx4x4f world;
        skeleton.ComputeSkinningData(&pose, world);
        skeleton.UploadSkeleton();
        skeleton.ComputeArticulationData(world, &pose);
        skeleton.ComputeArticulationData(world, nullptr);
        CSkeleton copy;
        copy.Copy(&skeleton);
        copy.Release();
      }
    }
    skeleton.Release();
    file.Close();
  }
  MemPopHeap();
  return 0;
}
