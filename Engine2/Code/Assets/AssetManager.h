// The asset manager: the one registry of loaded assets, created by Initialize and reached
// through CAssetManager::s_pGlobalAssetManager. Built so far: the heap-descriptor sets. For
// every thread that loads, the manager keeps the heaps (by name id, 0 for unset) that each
// part of an asset is allocated from; every asset reader asks for the calling thread's
// descriptors before it allocates. Named descriptor sets are registered once and made a
// thread's current descriptors with SetAllocDescSet. The records of textures, geometry,
// animations, light sets and static worlds come with their readers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Console/Types.h"
#include "System/Core/CoreHashTable.h"

class CMemoryPool;

struct STextureAssetAllocDesc {
  u32 heapTexture;
  u32 heapGPUTexture;
};

struct SGeometryAssetAllocDesc {
  u32 heapAnimation;
  u32 heapGPUAnimation;
  u32 heapMaterialList;
  u32 heapSkeleton;
  u32 heapTexDict;
  u32 heapVertexBuffer;
  u32 heapGeometry;
  u32 heapGPUVertexBuffer;
  u32 heapIndexBuffer;
  u32 heapGPUIndexBuffer;
};

struct SAnimationAssetAllocDesc {
  u32 heapAnimation;
  u32 heapGPUAnimation;
};

struct SLightsetAssetAllocDesc {
  u32 heapLightset;
};

struct SAllocDescSet {
  uintptr_t threadID;  // the OS thread of a per-thread slot; 0 for a free slot
  u32 setName;
  STextureAssetAllocDesc textureAlloc;
  SGeometryAssetAllocDesc geometryAlloc;
  SAnimationAssetAllocDesc animationAlloc;
  SLightsetAssetAllocDesc lightsetAlloc;
};

// The record of every kind of asset.
class CAsset {
 public:
  CAsset();

  u32 m_Id;
  void* m_pAsset;
  u8 m_bAliased;    // the record does not own its object
  u8 m_bPermanent;  // survives the bulk releases
  u32 m_RefCount;
};

// The record of a named descriptor set; m_pAsset is the caller's SAllocDescSet.
class CAllocDescSetAsset : public CAsset {
 public:
  // From the pool Initialize creates.
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* p, size_t size);

  static CMemoryPool* s_pMemoryPool;
};

class CAssetManager {
 public:
  // Threads that may load.
  static constexpr int MAX_ALLOC_DESC = 10;

  // Creates the manager and the record pool of descriptor sets on "HeapAssetManager"; a
  // second call stops the program. The other counts size the pools of the record kinds not
  // built yet.
  static void Initialize(int iMaxTextures, int iMaxGeometry, int iMaxAnimations, int iMaxLightsets,
                         int iMaxStaticWorlds, int iMaxAllocDescSets);
  // For tests: destroys the manager, its records and pools (the registered sets themselves
  // belong to their callers).
  static void Shutdown();

  // Registers a set the caller keeps alive (it is not copied), the record on "HeapPerm".
  // False, changing nothing, when the name is registered already.
  bool AddAllocDescSet(SAllocDescSet* pAllocDescSet, u32 iName);
  // Null for a name not registered.
  CAllocDescSetAsset* GetAllocDescSet(u32 iName);
  // Copies the named set's four structures into the calling thread's slot; a name not
  // registered leaves the slot alone (warning).
  void SetAllocDescSet(u32 iName);
  // The calling thread's slot, claimed on first use; an eleventh thread stops the program.
  SAllocDescSet* GetMainAllocDescriptors();

  // Copies of, and replacements for, one structure of the calling thread's slot.
  STextureAssetAllocDesc GetTextureAllocDesc();
  SGeometryAssetAllocDesc GetGeometryAllocDesc();
  SAnimationAssetAllocDesc GetAnimationAllocDesc();
  SLightsetAssetAllocDesc GetLightsetAllocDesc();
  void SetTextureAllocDesc(STextureAssetAllocDesc desc);
  void SetGeometryAllocDesc(SGeometryAssetAllocDesc desc);
  void SetAnimationAllocDesc(SAnimationAssetAllocDesc desc);
  void SetLightsetAllocDesc(SLightsetAssetAllocDesc desc);

  static CAssetManager* s_pGlobalAssetManager;

  CCoreHashTable m_cAllocDescSets;  // name id to CAllocDescSetAsset
  SAllocDescSet m_DefaultAllocDescriptors[MAX_ALLOC_DESC];

 private:
  CAssetManager();
};
