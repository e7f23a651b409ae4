// Arbitrary bytes as a world file, worlds 0, 1 and 0 again read (the in-order shortcut and the
// rescan), then culled, drawn in both passes, a mesh hidden and shown, and released. Reading
// must stay inside the file and destroying what was read must give back every byte it took.
// The dictionary goes on a heap of its own, as the asset manager gives it one.
#include <cstdint>

#include "AssetFuzzSupport.h"
#include "Assets/Mesh.h"
#include "Assets/StaticWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* name = asset_fuzz::Begin(data, size);
  // Each input starts without a remembered world, so runs repeat.
  CStaticWorld::m_LastFile = 0;
  asset_fuzz::CGeometryHeapsCheck check;
  for (unsigned long index : {0ul, 1ul, 0ul}) {
    CStaticWorld* world = new CStaticWorld;
    world->ReadFromFile(name, index);
    world->Cull();
    world->Render(false);
    world->Render(true);
    if (world->GetNumSubObjects() > 0) {
      world->HideMesh(world->GetSubObject(0)->m_Name);
      world->Cull();
      world->ShowMesh(world->GetSubObject(0)->m_Name);
      world->Render(true);
    }
    world->Release();
    delete world;
    asset_fuzz::Flush();
  }
  return 0;
}
