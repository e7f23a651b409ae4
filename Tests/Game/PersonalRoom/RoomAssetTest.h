// The asset fixture with room for a full personal room's item geometries.
#pragma once

#include "Game/Code/Components/PersonalRoomComponent.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"

// A box mesh of that name between low and high.
inline SMeshSource RoomBox(u32 name, CVec3f low, CVec3f high) {
  SMeshSource mesh;
  mesh.name = name;
  for (int i = 0; i < 8; ++i) {
    mesh.vertices.push_back(asset_test::Vertex(i & 1 ? high.mAxis[0] : low.mAxis[0], i & 2 ? high.mAxis[1] : low.mAxis[1],
                                               i & 4 ? high.mAxis[2] : low.mAxis[2]));
  }
  mesh.groups.push_back({0, {{0, 1, 2, 3, 6, 7, 4, 5, 0, 1}}});
  return mesh;
}

class CRoomAssetTest : public asset_test::CAssetTest {
 protected:
  void SetUp() override {
    CAssetTest::SetUp();
    CAssetManager::Shutdown();
    CAssetManager::Initialize(16, 2 * CPersonalRoomComponent::kMaxItems + 8, 4, 4, 4, 4);
    Assets().AddAllocDescSet(&m_Descriptors, CStringToID("MeshTest"));
    Assets().SetAllocDescSet(CStringToID("MeshTest"));
  }

  static CAssetManager& Assets() { return *CAssetManager::s_pGlobalAssetManager; }
};
