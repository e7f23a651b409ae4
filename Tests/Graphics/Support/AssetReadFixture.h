// The graphics system on the recording back end with an asset manager, a disc of the test's
// own, and a descriptor set whose geometry heaps are all "HeapMeshTest" (a heap of its own,
// so a test can see what a reader left on it). Files written to the disc are read back
// through CRiffFile, streamed or in memory.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Assets/AssetManager.h"
#include "Container/RiffFile.h"
#include "Support/TestDisc.h"
#include "System/Config/EngineConfig.h"
#include "System/File/CacheManager.h"
#include "Tests/Graphics/Support/GfxAssetFixture.h"

class CAssetReadTest : public CGfxAssetTest {
 protected:
  static constexpr u32 kHeapSize = 8u << 20;
  static constexpr u32 kFastPermSize = 96u << 20;

  static u32 MeshHeap() { return CStringToID("HeapMeshTest"); }

  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Every test's graphics start-up keeps its frame buffers, FIFO and scratch buffer (1.2 MB)
    // for the run: they get a large heap of their own rather than the test heap.
    if (!MemHeapExists(kFastPermHeap)) {
      MemCreateHeap(kFastPermHeap, STRATEGY_PERM, std::malloc(kFastPermSize), kFastPermSize);
    }
    CGfxAssetTest::SetUp();
    if (!MemHeapExists(CStringToID("HeapTemp"))) {
      MemAliasHeap(CStringToID("HeapTemp"), STRATEGY_TEMP, CStringToID("HeapTest"));
    }
    if (!MemHeapExists(MeshHeap())) {
      MemCreateHeap(MeshHeap(), STRATEGY_PERM, std::malloc(kHeapSize), kHeapSize);
    }
    m_bSavedRunFromCD = g_cEngineConfig.m_bRunFromCD != 0;
    g_cEngineConfig.m_bRunFromCD = true;
    m_sRoot = MountTestDisc("vorn-assets");
    ASSERT_FALSE(m_sRoot.empty());
    SGeometryAssetAllocDesc& g = m_Descriptors.geometryAlloc;
    for (u32* heap : {&g.heapAnimation, &g.heapGPUAnimation, &g.heapMaterialList, &g.heapSkeleton, &g.heapTexDict,
                      &g.heapVertexBuffer, &g.heapGeometry, &g.heapGPUVertexBuffer, &g.heapIndexBuffer,
                      &g.heapGPUIndexBuffer}) {
      *heap = MeshHeap();
    }
    CAssetManager::s_pGlobalAssetManager->AddAllocDescSet(&m_Descriptors, CStringToID("MeshTest"));
    CAssetManager::s_pGlobalAssetManager->SetAllocDescSet(CStringToID("MeshTest"));
    MemPushHeap(MeshHeap());
  }
  void TearDown() override {
    MemPopHeap();
    if (m_Riff.m_bIsOpen) {
      m_Riff.Close();
    }
    RemoveTestDisc(m_sRoot);
    g_cEngineConfig.m_bRunFromCD = m_bSavedRunFromCD;
    CGfxAssetTest::TearDown();
  }

  static u32 FreeMemory() { return MemGetHeapFreeMemory(MeshHeap()); }

  // Writes bytes as a file and opens it; m_Riff stands at its start.
  bool Open(const std::string& bytes, bool bInMemory, const char* name = "asset.vqd") {
    if (m_Riff.m_bIsOpen) {
      m_Riff.Close();
    }
    const std::filesystem::path full = m_sRoot + "/" + name;
    std::ofstream(full, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    CCacheManager::GetDefaultCache()->InvalidateDataBlocks();
    return m_Riff.Open(name, "rb", bInMemory, MeshHeap());
  }
  // Descends into the next chunk of that id (and form, for "RIFF" and "LIST").
  bool Descend(CRiffInfo& chunk, const char* id, const char* form = nullptr, CRiffInfo* parent = nullptr) {
    chunk = CRiffInfo();
    chunk.m_uType = gRiffID(*reinterpret_cast<const char(*)[5]>(id));
    if (form != nullptr) {
      chunk.m_uRiffType = gRiffID(*reinterpret_cast<const char(*)[5]>(form));
    }
    return m_Riff.Descend(&chunk, parent);
  }

  CRiffFile m_Riff;
  SAllocDescSet m_Descriptors = {};
  std::string m_sRoot;
  bool m_bSavedRunFromCD = false;
};
