// Light-set files built in memory by the asset writer, and a fixture that reads them from a
// disc of the test's own with the light sets on a heap of their own.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Assets/AssetManager.h"
#include "Assets/SceneLights.h"
#include "Support/DiscTestEnvironment.h"
#include "Tools/AssetWriter/LightSetWriter.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

namespace lights_test {
using namespace light_writer;
using STestLight = SLightSource;

// A disc with the asset manager and a descriptor set whose light-set heap is "HeapLightsTest".
class CSceneLightsTest : public CDiscTest {
 protected:
  static constexpr u32 kLightsHeapSize = 1u << 20;

  void SetUp() override {
    CDiscTest::SetUp();
    for (const char* pAlias : {"HeapAssetManager", "HeapPerm"}) {
      if (!MemHeapExists(CStringToID(pAlias))) {
        MemAliasHeap(CStringToID(pAlias), STRATEGY_PERM, CStringToID("HeapTest"));
      }
    }
    if (!MemHeapExists(LightsHeap())) {
      MemCreateHeap(LightsHeap(), STRATEGY_PERM, std::malloc(kLightsHeapSize), kLightsHeapSize);
    }
    CAssetManager::Initialize(1, 1, 1, 1, 1, 4);
    m_Descriptors.lightsetAlloc.heapLightset = LightsHeap();
    CAssetManager::s_pGlobalAssetManager->AddAllocDescSet(&m_Descriptors, CStringToID("LightsTest"));
    CAssetManager::s_pGlobalAssetManager->SetAllocDescSet(CStringToID("LightsTest"));
    CSceneLights::m_LastFile = 0;
    CSceneLights::m_NextSequentialLightset = 0;
    CSceneLights::m_NextSequentialLightsetOffset = 0;
  }
  void TearDown() override {
    CAssetManager::Shutdown();
    CDiscTest::TearDown();
  }

  static u32 LightsHeap() { return CStringToID("HeapLightsTest"); }

  // Writes the file and reads set index of it into m_Set.
  bool Load(const std::string& bytes, u32 index = 0, const char* pName = "Levels/lights.vqd") {
    WriteDisc(pName, bytes);
    return m_Set.ReadFromFile(pName, index);
  }
  bool LoadSet(const std::vector<STestLight>& lights) { return Load(LightFile(LightSet(lights))); }

  SAllocDescSet m_Descriptors = {};
  CSceneLights m_Set;
};
}  // namespace lights_test
