// The engine started as the program starts it (no loading screen), with an asset manager
// whose descriptor set of that name, made current, takes every part of geometry, light sets
// and animations from "HeapPerm".
#pragma once

#include "Assets/AssetManager.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Tests/Support/ProgramStartup.h"

constexpr u32 kProgramAssetHeap = 0x710E6B2C;  // "HeapPerm"

inline void gStartProgramWithAssets(const char* descriptorSet) {
  gStartLikeTheProgram();
  CShManager::Get()->DisableLoadingScreen();
  if (!MemHeapExists(CStringToID("HeapAssetManager"))) {
    MemAliasHeap(CStringToID("HeapAssetManager"), STRATEGY_PERM, kProgramAssetHeap);
  }
  if (CAssetManager::s_pGlobalAssetManager == nullptr) {
    CAssetManager::Initialize(32, 16, 4, 4, 4, 4);
  }
  static SAllocDescSet s_Descriptors = {};
  SGeometryAssetAllocDesc& g = s_Descriptors.geometryAlloc;
  for (u32* heap : {&g.heapAnimation, &g.heapMaterialList, &g.heapSkeleton, &g.heapTexDict, &g.heapVertexBuffer,
                    &g.heapGeometry, &g.heapIndexBuffer}) {
    *heap = kProgramAssetHeap;
  }
  s_Descriptors.lightsetAlloc.heapLightset = kProgramAssetHeap;
  s_Descriptors.animationAlloc.heapAnimation = kProgramAssetHeap;
  CAssetManager::s_pGlobalAssetManager->AddAllocDescSet(&s_Descriptors, CStringToID(descriptorSet));
  CAssetManager::s_pGlobalAssetManager->SetAllocDescSet(CStringToID(descriptorSet));
}
