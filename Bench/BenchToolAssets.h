// The tool engine for benchmarks of assets: the recording graphics back end, and an asset
// manager with that many geometry (and animation) records whose descriptor set "Bench" takes
// every part of a geometry from "HeapTool", which stays pushed.
#pragma once

#include "Assets/AssetManager.h"
#include "Console/GX/GX.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXRecorder.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Tools/TableCompiler/ToolEngine.h"

inline u32 StartToolAssets(int maxGeometry, int maxAnimations = 1) {
  StartToolEngine();
  const u32 heap = CStringToID("HeapTool");
  for (const char* alias : {"HeapAssetManager", "HeapRwPngImage"}) {
    MemAliasHeap(CStringToID(alias), STRATEGY_LO_HI, heap);
  }
  MemPushHeap(heap);
  static GXRecorder s_recorder;
  GXHostSetBackend(&s_recorder);
  GXInit(nullptr, 0);
  CAssetManager::Initialize(maxGeometry, maxGeometry, maxAnimations, 1, 1, 1);
  static SAllocDescSet s_descriptors = {};
  SGeometryAssetAllocDesc& g = s_descriptors.geometryAlloc;
  for (u32* h : {&g.heapAnimation, &g.heapMaterialList, &g.heapSkeleton, &g.heapTexDict, &g.heapVertexBuffer,
                 &g.heapGeometry, &g.heapIndexBuffer}) {
    *h = heap;
  }
  CAssetManager::s_pGlobalAssetManager->AddAllocDescSet(&s_descriptors, CStringToID("Bench"));
  CAssetManager::s_pGlobalAssetManager->SetAllocDescSet(CStringToID("Bench"));
  return heap;
}
