// Arbitrary bytes as a level file: billboard lists 0, 1 and 0 again are read (the second
// through the sequential shortcut), drawn and released. Reading must stay inside the file and
// its chunks, drawing must not reach past the materials, and releasing must give back every
// byte the reads took.
#include <cstdint>
#include <cstdlib>

#include "AssetFuzzSupport.h"
#include "Assets/BillboardManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* name = asset_fuzz::Begin(data, size);
  const u32 heap = CStringToID("HeapTool");
  // Each input starts without a remembered list, so runs repeat.
  CBillboardList::m_LastFile = 0;
  asset_fuzz::CGeometryHeapsCheck check;
  {
    CBillboardList list;
    for (unsigned long index : {0ul, 1ul, 0ul}) {
      asset_fuzz::CTextureHeap textures;
      if (list.ReadFromFile(name, index, heap) && list.m_NumBillboards > CBillboardList::kMaxBillboards) {
        std::abort();
      }
      list.Render();
      asset_fuzz::Flush();
      list.Release();
    }
  }
  return 0;
}
