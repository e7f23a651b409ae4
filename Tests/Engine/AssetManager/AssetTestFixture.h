// The asset manager on a test disc: its heaps (the two texture heaps of their own, so a test
// sees which one a texture went to), a named descriptor set made current, and the manager
// created for each test and destroyed after it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "Assets/AssetManager.h"
#include "Support/DiscTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

class CAssetTest : public CDiscTest {
 protected:
  static constexpr u32 kOwnHeapSize = 1u << 20;

  void SetUp() override {
    CDiscTest::SetUp();
    for (const char* pAlias : {"HeapAssetManager", "HeapPerm", "HeapRwPngImage"}) {
      if (!MemHeapExists(CStringToID(pAlias))) {
        MemAliasHeap(CStringToID(pAlias), STRATEGY_PERM, CStringToID("HeapTest"));
      }
    }
    for (const char* pHeap : {"HeapRwDriverPerm", "HeapRwDriverTemp", "HeapAssetTest"}) {
      if (!MemHeapExists(CStringToID(pHeap))) {
        MemCreateHeap(CStringToID(pHeap), STRATEGY_PERM, std::malloc(kOwnHeapSize), kOwnHeapSize);
      }
    }
    CAssetManager::Initialize(m_iMaxTextures, 8, 8, 4, 4, 4);
    m_pManager = CAssetManager::s_pGlobalAssetManager;
    m_Descriptors.textureAlloc = {CStringToID("HeapAssetTest"), CStringToID("HeapAssetTest")};
    m_Descriptors.geometryAlloc.heapGeometry = CStringToID("HeapAssetTest");
    m_Descriptors.lightsetAlloc.heapLightset = CStringToID("HeapAssetTest");
    m_pManager->AddAllocDescSet(&m_Descriptors, CStringToID("AssetTest"));
    m_pManager->SetAllocDescSet(CStringToID("AssetTest"));
  }
  void TearDown() override {
    CAssetManager::Shutdown();
    CDiscTest::TearDown();
  }

  static u32 FreeIn(const char* pHeap) { return MemGetHeapFreeMemory(CStringToID(pHeap)); }

  int m_iMaxTextures = 8;  // a derived fixture may want more before SetUp
  SAllocDescSet m_Descriptors = {};
  CAssetManager* m_pManager = nullptr;
};
