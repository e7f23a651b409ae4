// The graphics system on the recording back end with an asset manager and a disc of the
// test's own (the asset read fixture), plus what the world reaches: the heaps it names, the
// particle manager, the frame clock and the node manager. The world is destroyed and the
// node file unloaded after each test.
#pragma once

#include "Assets/StaticWorld.h"
#include "Particles/ParticleEmitter.h"
#include "Particles/ParticleManager.h"
#include "Scene/NodeManager.h"
#include "Scene/World.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"

namespace world_test {
class CWorldTest : public asset_test::CAssetTest {
 protected:
  void SetUp() override {
    CAssetTest::SetUp();
    for (const char* alias : {"HeapRwGeometry", "HeapRwLight", "HeapRwAnimAnim", "HeapParticleManager"}) {
      if (!MemHeapExists(CStringToID(alias))) {
        MemAliasHeap(CStringToID(alias), STRATEGY_PERM, MeshHeap());
      }
    }
    if (CParticleManager::Get() == nullptr) {
      CParticleManager::Initialize(64);
    }
    if (CSystem::s_pCSystem == nullptr) {
      CSystem::s_pCSystem = new CSystem;
    }
    m_Descriptors.lightsetAlloc.heapLightset = MeshHeap();
    CAssetManager::s_pGlobalAssetManager->SetAllocDescSet(CStringToID("MeshTest"));
  }
  void TearDown() override {
    CWorld::Instance()->Destroy();
    if (CNodeManager::Instance()->m_FileIsLoaded) {
      CNodeManager::Instance()->Unload();
    }
    CParticleManager::Get()->ReleaseEmitters();
    CStaticWorld::m_LastFile = CStaticWorld::m_NextSequentialWorld = CStaticWorld::m_NextSequentialWorldOffset = 0;
    CAssetTest::TearDown();
  }

  // Writes the node file and loads it through the node manager.
  void LoadNodes(const std::string& text) {
    Write(text, "Levels/test.ain");
    ASSERT_TRUE(CNodeManager::Instance()->Load("Levels/test.ain"));
  }
};
}  // namespace world_test
