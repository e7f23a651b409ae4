// The asset manager: the one registry of loaded assets, created by Initialize and reached
// through CAssetManager::s_pGlobalAssetManager. Six kinds of records, each found by a name
// id: textures (reference counted), geometry, animations, light sets, static worlds and
// named heap-descriptor sets. For every thread that loads, the manager keeps the heaps (by
// name id, 0 for unset) that each part of an asset is allocated from; every asset reader
// asks for the calling thread's descriptors before it allocates.
//
// The model, animation and world readers build their objects themselves and register them
// with the record steps (AddLoadedGeometry, AddLoadedAnimation, AddLoadedStaticWorld); their
// releases take the owned object back with the Remove* steps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Console/Types.h"
#include "System/Core/CoreHashTable.h"
#include "System/Memory/MemoryPool.h"

class CAnimation;
class CAssetIndex;
class CHWImage;
class CModel;
class CSceneLights;
class CStaticWorld;
class CTable;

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

// Every record class comes from a fixed-size pool of its own, which Initialize creates.
#define ASSET_RECORD_POOL()                                                                   \
 public:                                                                                     \
  inline static CMemoryPool* s_pMemoryPool = nullptr;                                        \
  static void* operator new(size_t size) noexcept {                                          \
    return s_pMemoryPool->AllocItem(static_cast<u32>(size));                                 \
  }                                                                                          \
  static void operator delete(void* p, size_t size) { s_pMemoryPool->FreeItem(p, static_cast<u32>(size)); }

// m_pAsset is a CHWImage.
class CTextureAsset : public CAsset {
  ASSET_RECORD_POOL()
 public:
  CHWImage* GetImage() const { return static_cast<CHWImage*>(m_pAsset); }
  u32 GetWidth() const;
  u32 GetHeight() const;
};

// m_pAsset is a CModel.
class CGeometryAsset : public CAsset {
  ASSET_RECORD_POOL()
 public:
  // Room for the longest name (118 characters of stem, "_index.txt") and its end.
  static constexpr u32 kIndexFileNameSize = 129;
  CGeometryAsset();

  u32 m_iGeomIndex;                           // which geometry of the file
  char m_IndexFileName[kIndexFileNameSize];   // loaded: the file's stem + "_index.txt"
  u32 m_IndexTableChecksum;                   // registered: the name id, else 0
};

// m_pAsset is a CAnimation.
class CAnimationAsset : public CAsset {
  ASSET_RECORD_POOL()
};

// m_pAsset is a CSceneLights.
class CLightsetAsset : public CAsset {
  ASSET_RECORD_POOL()
};

// m_pAsset is a CStaticWorld.
class CStaticWorldAsset : public CAsset {
  ASSET_RECORD_POOL()
 public:
  CStaticWorldAsset();

  u32 m_iWorldIndex;  // which world of the file
};

// m_pAsset is the caller's SAllocDescSet.
class CAllocDescSetAsset : public CAsset {
  ASSET_RECORD_POOL()
};

// Stand for a geometry or world that is not registered: all zero, null object.
extern CGeometryAsset gs_GeomNoAssert;
extern CStaticWorldAsset gs_WorldNoAssert;

class CAssetManager {
 public:
  // Threads that may load.
  static constexpr int MAX_ALLOC_DESC = 10;
  // The file name a model, world or animation file is read under: pFileName less its last
  // four characters, then ".vqd".
  static constexpr u32 kAssetFileNameSize = 256;

  // Creates the six record pools (at most the given counts of records) and the manager on
  // "HeapAssetManager"; a second call stops the program.
  static void Initialize(int iMaxTextures, int iMaxGeometry, int iMaxAnimations, int iMaxLightsets,
                         int iMaxStaticWorlds, int iMaxAllocDescSets);
  // For tests: releases every record (and the objects they own, where this module knows
  // them), destroys the manager and its pools.
  static void Shutdown();
  // The ".vqd" name (kAssetFileNameSize bytes) and, when pIndexName is given, the index-file
  // name (CGeometryAsset::kIndexFileNameSize bytes) of a model file name.
  static void BuildAssetFileNames(const char* pFileName, char* pVqdName, char* pIndexName);

  // Logs the records of the three largest kinds against their pools.
  void ShowStatistics();

  // Textures. AddTextureFromFile decodes the file into a new CHWImage on "HeapRwDriverPerm"
  // (permanent) or "HeapRwDriverTemp" through the thread's texture descriptor, which it
  // restores after; null when the file cannot be read. A name registered already stops the
  // program. A base name beginning "RT_" builds with the flag set.
  CTextureAsset* AddTextureFromFile(const char* pFileName, u32 iName, bool bPermanent);
  // Registers an image built elsewhere with reference count 1 (the record owns it).
  CTextureAsset* AddTexture(CHWImage* pTexture, u32 iName, bool bPermanent);
  CTextureAsset* GetTexture(u32 iName);
  // Count 1: the record and its image go; any other count is decremented (warning).
  void ReleaseTexture(u32 iName);
  // The same for every texture, permanent ones only when bEvenIfPermanent.
  void ReleaseTextures(bool bEvenIfPermanent);

  // Geometry. AddGeometry registers a model built elsewhere (false for null); the record
  // step of the model reader registers a loaded one with its index-file name, on
  // heapGeometry. A name registered already stops the program.
  bool AddGeometry(CModel* pAssetType, u32 iName, u32 iGeomIndex);
  bool AddLoadedGeometry(CModel* pModel, u32 iName, u32 iGeomIndex, const char* pFileName);
  // Reads model number index of the file (its last four characters replaced by ".vqd") on
  // the thread's geometry heaps and registers it under iName. A heap of 0 stops the program;
  // it has no other use, nor has the flag. A file that does not read gives false and registers
  // nothing (GetGeometry then gives the empty record).
  bool LoadGeometry(const char* pFileName, u32 iName, u32 index, bool bFlag, u32 heapId);
  // The same with only the meshes pMeshTable names and the textures they need.
  bool LoadPartialGeometry(const char* pFileName, u32 iName, const CTable* pMeshTable, CTable* pTextureSwapTable,
                           const CAssetIndex* pAssetIndex, u32 iGeomIndex, u32 heapId, bool bLoadDefaultSwaps);
  // A model of the selected meshes of a loaded model.
  bool LoadPartialGeometryFromMemory(const CModel* pModel, u32 iName, const CTable* pMeshTable,
                                     CTable* pTextureSwapTable, bool bLoadDefaultSwaps);
  // Removes the record and destroys the model it owns; a name not registered is ignored.
  void ReleaseGeometry(u32 iName);
  // Never null: gs_GeomNoAssert for a name not registered (logged with bAssert).
  CGeometryAsset* GetGeometry(u32 iName, bool bAssert);
  // Removes the record; the model when the record owned it, else null.
  CModel* RemoveGeometry(u32 iName);

  // Animations: the record step of the packed-animation loader; a name registered already
  // stops the program. Lookups fall back to the record named "Default", then null.
  bool AddLoadedAnimation(CAnimation* pAnimation, u32 iName);
  // Reads the animation file (extension ".vqd") on the thread's heapAnimation under iName;
  // false when it cannot be read. The bool is not used.
  bool LoadAnimation(const char* pFileName, u32 iName, bool, bool bForcePacked);
  // Removes and destroys the record and its animation; nothing for a name not registered.
  void ReleaseAnimation(u32 iName);
  CAnimationAsset* GetAnimation(u32 iName);
  CAnimation* RemoveAnimation(u32 iName);

  // Light sets: LoadLightset reads set number index of the file on heapLightset; false
  // (logged, nothing registered) when it cannot be read or the name is registered already.
  bool LoadLightset(const char* pFileName, u32 iName, u32 index);
  // The record, else the one named "Default", else null.
  CLightsetAsset* GetLightset(u32 iName);
  void ReleaseLightset(u32 iName);
  void ReleaseLightsets(bool bEvenIfPermanent);

  // Static worlds: the record step of the world reader; a name registered already stops
  // the program. Never null: gs_WorldNoAssert for a name not registered.
  bool AddLoadedStaticWorld(CStaticWorld* pWorld, u32 iName, u32 worldIndex);
  CStaticWorldAsset* GetStaticWorld(u32 iName, bool bAssert);
  CStaticWorld* RemoveStaticWorld(u32 iName);
  // Reads world number index of the file and records it under iName; false when it cannot
  // be read or the name is registered already.
  bool LoadStaticWorld(const char* pFileName, u32 iName, u32 index);
  // Destroys the world whatever its use; a name not loaded is ignored.
  void ReleaseStaticWorld(u32 iName);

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

  CCoreHashTable m_cTextures;       // name id to CTextureAsset
  CCoreHashTable m_cGeometry;       // CGeometryAsset
  CCoreHashTable m_cAnimations;     // CAnimationAsset
  CCoreHashTable m_cLightsets;      // CLightsetAsset
  CCoreHashTable m_cStaticWorlds;   // CStaticWorldAsset
  CCoreHashTable m_cAllocDescSets;  // CAllocDescSetAsset
  SAllocDescSet m_DefaultAllocDescriptors[MAX_ALLOC_DESC];

 private:
  CAssetManager();
  // Drops one reference of a texture record, destroying it at the last.
  void DropTexture(CTextureAsset* pRecord);
  void DestroyLightset(CLightsetAsset* pRecord);

  int m_iMaxTextures;
  int m_iMaxGeometry;
  int m_iMaxAnimations;
};
