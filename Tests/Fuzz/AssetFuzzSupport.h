// What the fuzz targets of the asset readers share: the engine as the table targets start it,
// the asset manager with every geometry heap on the tools' heap, the graphics library on the
// recording back end, a graphics system with its UV-animation slots (given back before each
// input) and the display-list scratch buffer, and the input opened as a RIFF file, streamed or
// in memory.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "Assets/AssetManager.h"
#include "Console/GX/GX.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXRecorder.h"
#include "Container/RiffFile.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/UVAnim.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/OS/System.h"
#include "TableFuzzSupport.h"

namespace asset_fuzz {
inline GXRecorder& Recorder() {
  static GXRecorder s_recorder;
  return s_recorder;
}

inline bool StartOnce() {
  const u32 tool = CStringToID("HeapTool");
  MemAliasHeap(CStringToID("HeapAssetManager"), STRATEGY_PERM, tool);
  MemAliasHeap(CStringToID("HeapRwPngImage"), STRATEGY_PERM, tool);
  CAssetManager::Initialize(1, 1, 1, 1, 1, 1);
  static SAllocDescSet s_descriptors = {};
  SGeometryAssetAllocDesc& g = s_descriptors.geometryAlloc;
  for (u32* heap : {&g.heapAnimation, &g.heapGPUAnimation, &g.heapMaterialList, &g.heapSkeleton, &g.heapTexDict,
                    &g.heapVertexBuffer, &g.heapGeometry, &g.heapGPUVertexBuffer, &g.heapIndexBuffer,
                    &g.heapGPUIndexBuffer}) {
    *heap = tool;
  }
  CAssetManager::s_pGlobalAssetManager->AddAllocDescSet(&s_descriptors, CStringToID("Fuzz"));
  CAssetManager::s_pGlobalAssetManager->SetAllocDescSet(CStringToID("Fuzz"));
  GXHostSetBackend(&Recorder());
  GXInit(nullptr, 0);
  CRenderStateManager::Initialize();
  static CSystem s_system;
  static CGfxSys s_gfx;
  s_gfx.m_pUVAnimList = new CUVAnim[CGfxSys::kNumUVAnims];
  CSystem::s_pCSystem = &s_system;
  CSystem::s_pCGfxSys = &s_gfx;
  scratchBuffer = MemMallocAligned(kScratchBufferSize, 32);
  return true;
}

// The input on the disc, the asset services started and the UV animations all free again.
inline const char* Begin(const uint8_t* data, size_t size) {
  const char* name = table_fuzz::PutOnDisc(data, size);
  static const bool s_bStarted = StartOnce();
  (void)s_bStarted;
  CSystem::GetGfxDevice()->ResetUVAnims();
  return name;
}

// Pushes a heap for textures of their own while it lives. The texture reader checks that
// decoding leaves "HeapTemp" (the tools' heap) as it found it, which holds only while nothing
// else is placed among the decoder's blocks, so textures go elsewhere, as the asset manager
// gives them the dictionary's heap.
class CTextureHeap {
 public:
  CTextureHeap() { MemPushHeap(Id()); }
  ~CTextureHeap() { MemPopHeap(); }
  CTextureHeap(const CTextureHeap&) = delete;
  CTextureHeap& operator=(const CTextureHeap&) = delete;

  static u32 Id() {
    static const u32 s_iHeap = Create();
    return s_iHeap;
  }

 private:
  static u32 Create() {
    const u32 kBytes = 64u << 20;
    const u32 id = CStringToID("HeapFuzzTextures");
    MemCreateHeap(id, STRATEGY_LO_HI, std::malloc(kBytes), kBytes);
    return id;
  }
};

// The descriptors' dictionaries go on the texture heap; the descriptors.
inline SGeometryAssetAllocDesc DictionariesOnTheTextureHeap() {
  CAssetManager& manager = *CAssetManager::s_pGlobalAssetManager;
  SGeometryAssetAllocDesc heaps = manager.GetGeometryAllocDesc();
  heaps.heapTexDict = CTextureHeap::Id();
  manager.SetGeometryAllocDesc(heaps);
  return heaps;
}

// While it lives: the tools' heap pushed and the geometry descriptors' dictionary heap the one
// of CTextureHeap. Its destructor stops the program when either heap has not been given back
// every byte it had at the start.
class CGeometryHeapsCheck {
 public:
  CGeometryHeapsCheck() : m_Heap(CStringToID("HeapTool")) {
    DictionariesOnTheTextureHeap();
    MemPushHeap(m_Heap);
    m_Before = MemGetHeapFreeMemory(m_Heap);
    m_TexturesBefore = MemGetHeapFreeMemory(CTextureHeap::Id());
  }
  ~CGeometryHeapsCheck() {
    if (MemGetHeapFreeMemory(m_Heap) != m_Before || MemGetHeapFreeMemory(CTextureHeap::Id()) != m_TexturesBefore) {
      std::abort();
    }
    MemPopHeap();
  }
  CGeometryHeapsCheck(const CGeometryHeapsCheck&) = delete;
  CGeometryHeapsCheck& operator=(const CGeometryHeapsCheck&) = delete;

 private:
  u32 m_Heap;
  u32 m_Before = 0;
  u32 m_TexturesBefore = 0;
};

// The recorded drawing is dropped after each step.
inline void Flush() {
  GXDrawDone();
  Recorder().Clear();
}
}  // namespace asset_fuzz
