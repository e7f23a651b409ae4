/*
 * Sets up and tears down the registry of loaded assets and serves the heap descriptors that
 * loaders read before allocating. Initialize creates the record pools, then the manager and its
 * hash tables; Shutdown releases the records before it destroys the pools. AddAllocDescSet
 * registers a named descriptor set, and SetAllocDescSet copies it into the calling thread's slot.
 * The descriptor getters and setters reach that same slot through GetMainAllocDescriptors, so one
 * thread's choice of heaps leaves the other threads' slots alone.
 */
#include "Assets/AssetManager.h"

#include "Console/OS/OS.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "System/Memory/MemoryPool.h"

CAssetManager* CAssetManager::s_pGlobalAssetManager = nullptr;

namespace {
const u32 kHeapAssetManager = SYSID("HeapAssetManager");
const u32 kHeapPerm = SYSID("HeapPerm");

// The thread object's address serves as the id. It must not be 0, which marks a free slot.
uintptr_t CurrentThreadID() { return reinterpret_cast<uintptr_t>(OSGetCurrentThread()); }

template <typename TRecord>
void CreatePool(int iMaxItems, const char* pClassName) {
  // An existing pool is kept with the capacity it was created with; iMaxItems then has no effect.
  if (TRecord::s_pMemoryPool == nullptr) {
    TRecord::s_pMemoryPool =
        CMemoryPoolManager::CreateUniquePool(sizeof(TRecord), iMaxItems, 1, CStringToID(pClassName), 0);
  }
}

template <typename TRecord>
void DestroyPool() {
  CMemoryPoolManager::DestroyPool(TRecord::s_pMemoryPool);
  // The null lets a later Initialize create the pool anew.
  TRecord::s_pMemoryPool = nullptr;
}

// Empties a table, handing each record to release.
template <typename TRecord, typename F>
void RemoveAll(CCoreHashTable& table, F release) {
  u32 uKey;
  // The current item is removed inside the loop, so this relies on IterateNext being able to go on
  // from a key that has just left the table.
  for (void* pRecord = table.IterateFirst(&uKey); pRecord != nullptr; pRecord = table.IterateNext(&uKey)) {
    table.RemoveItem(uKey);
    release(static_cast<TRecord*>(pRecord));
  }
}

int CountRecords(CCoreHashTable& table) {
  int count = 0;
  u32 uKey;
  for (void* pRecord = table.IterateFirst(&uKey); pRecord != nullptr; pRecord = table.IterateNext(&uKey)) {
    ++count;
  }
  return count;
}
}  // namespace

CAsset::CAsset() : m_Id(0), m_pAsset(nullptr), m_bAliased(false), m_bPermanent(false), m_RefCount(0) {}

// The zeroed descriptors make every slot free (threadID 0) and every heap unset.
CAssetManager::CAssetManager()
    : m_DefaultAllocDescriptors(), m_iMaxTextures(0), m_iMaxGeometry(0), m_iMaxAnimations(0) {}

void CAssetManager::Initialize(int iMaxTextures, int iMaxGeometry, int iMaxAnimations, int iMaxLightsets,
                               int iMaxStaticWorlds, int iMaxAllocDescSets) {
  SysAssert(s_pGlobalAssetManager == nullptr, "CAssetManager already initialized!\n");
  SysMessage("Initializing CAssetManager ...\n");
  // Pools, manager and tables are all created while this heap is current, up to the pop at the
  // end.
  MemPushHeap(kHeapAssetManager);
  CreatePool<CTextureAsset>(iMaxTextures, "CTextureAsset");
  CreatePool<CGeometryAsset>(iMaxGeometry, "CGeometryAsset");
  CreatePool<CAnimationAsset>(iMaxAnimations, "CAnimationAsset");
  CreatePool<CLightsetAsset>(iMaxLightsets, "CLightsetAsset");
  CreatePool<CStaticWorldAsset>(iMaxStaticWorlds, "CStaticWorldAsset");
  CreatePool<CAllocDescSetAsset>(iMaxAllocDescSets, "CAllocDescSetAsset");
  CAssetManager* pManager = new CAssetManager;
  s_pGlobalAssetManager = pManager;
  pManager->m_iMaxTextures = iMaxTextures;
  pManager->m_iMaxGeometry = iMaxGeometry;
  pManager->m_iMaxAnimations = iMaxAnimations;
  pManager->m_cTextures.InitHashTable(128, nullptr);
  pManager->m_cGeometry.InitHashTable(32, nullptr);
  pManager->m_cAnimations.InitHashTable(256, nullptr);
  pManager->m_cLightsets.InitHashTable(16, nullptr);
  pManager->m_cStaticWorlds.InitHashTable(16, nullptr);
  pManager->m_cAllocDescSets.InitHashTable(64, nullptr);
  MemPopHeap();
}

void CAssetManager::Shutdown() {
  CAssetManager* pManager = s_pGlobalAssetManager;
  if (pManager != nullptr) {
    pManager->ReleaseTextures(true);
    pManager->ReleaseLightsets(true);
    RemoveAll<CGeometryAsset>(pManager->m_cGeometry, [](CGeometryAsset* p) { delete p; });
    RemoveAll<CAnimationAsset>(pManager->m_cAnimations, [](CAnimationAsset* p) { delete p; });
    RemoveAll<CStaticWorldAsset>(pManager->m_cStaticWorlds, [](CStaticWorldAsset* p) { delete p; });
    // The descriptor sets belong to their callers, so only the records are deleted.
    RemoveAll<CAllocDescSetAsset>(pManager->m_cAllocDescSets, [](CAllocDescSetAsset* p) { delete p; });
    delete pManager;
    s_pGlobalAssetManager = nullptr;
  }
  // Pools go last, because deleting a record hands it back to its class's pool.
  DestroyPool<CTextureAsset>();
  DestroyPool<CGeometryAsset>();
  DestroyPool<CAnimationAsset>();
  DestroyPool<CLightsetAsset>();
  DestroyPool<CStaticWorldAsset>();
  DestroyPool<CAllocDescSetAsset>();
}

void CAssetManager::ShowStatistics() {
  SysMessage("CAssetManager: Max %4d Now %4d Textures\n", m_iMaxTextures, CountRecords(m_cTextures));
  SysMessage("CAssetManager: Max %4d Now %4d Geometry\n", m_iMaxGeometry, CountRecords(m_cGeometry));
  SysMessage("CAssetManager: Max %4d Now %4d Animations\n", m_iMaxAnimations, CountRecords(m_cAnimations));
}

bool CAssetManager::AddAllocDescSet(SAllocDescSet* pAllocDescSet, u32 iName) {
  SysAssert(pAllocDescSet != nullptr, "AddAllocDescSet: no set for %s\n", GetStringFromSysID(iName));
  if (m_cAllocDescSets.GetItem(iName) != nullptr) {
    SysWarning("AllocDescriptorSet %s already exists\n", GetStringFromSysID(iName));
    return false;
  }
  MemPushHeap(kHeapPerm);
  CAllocDescSetAsset* pRecord = new CAllocDescSetAsset;
  MemPopHeap();
  pRecord->m_Id = iName;
  // The record points at the caller's set, so a later change to the set shows at the next
  // SetAllocDescSet, but not in slots filled before.
  pRecord->m_pAsset = pAllocDescSet;
  m_cAllocDescSets.AddItem(iName, pRecord);
  return true;
}

CAllocDescSetAsset* CAssetManager::GetAllocDescSet(u32 iName) {
  return static_cast<CAllocDescSetAsset*>(m_cAllocDescSets.GetItem(iName));
}

void CAssetManager::SetAllocDescSet(u32 iName) {
  const CAllocDescSetAsset* pRecord = GetAllocDescSet(iName);
  if (pRecord == nullptr) {
    SysWarning("AllocDescriptorSet %s not found, leaving descriptors alone\n", GetStringFromSysID(iName));
    return;
  }
  const SAllocDescSet* pSet = static_cast<const SAllocDescSet*>(pRecord->m_pAsset);
  SAllocDescSet* pSlot = GetMainAllocDescriptors();
  // Copied part by part to keep the slot's threadID. Assigning the whole struct would overwrite it
  // with the set's own, and the thread would no longer find its slot.
  pSlot->animationAlloc = pSet->animationAlloc;
  pSlot->geometryAlloc = pSet->geometryAlloc;
  pSlot->lightsetAlloc = pSet->lightsetAlloc;
  pSlot->textureAlloc = pSet->textureAlloc;
}

SAllocDescSet* CAssetManager::GetMainAllocDescriptors() {
  const uintptr_t uThread = CurrentThreadID();
  // Look for the thread's own slot among all of them before claiming a free one, so that a thread
  // never holds two.
  for (SAllocDescSet& slot : m_DefaultAllocDescriptors) {
    if (slot.threadID == uThread) {
      return &slot;
    }
  }
  for (SAllocDescSet& slot : m_DefaultAllocDescriptors) {
    if (slot.threadID == 0) {
      // A newly claimed slot still has all heaps at 0, until SetAllocDescSet or one of the setters
      // fills it.
      slot.threadID = uThread;
      return &slot;
    }
  }
  // Nothing is returned after this call, so SysError must not come back. With ten slots, the first
  // ten threads take slots 0 to 9 and the eleventh ends up here.
  SysError("Ran out of alloc descriptor sets per thread, raise MAX_ALLOC_DESC!\n");
}

// Even a getter claims a slot when the thread has none yet, so a mere query counts towards the
// limit of threads.
STextureAssetAllocDesc CAssetManager::GetTextureAllocDesc() { return GetMainAllocDescriptors()->textureAlloc; }

SGeometryAssetAllocDesc CAssetManager::GetGeometryAllocDesc() { return GetMainAllocDescriptors()->geometryAlloc; }

SAnimationAssetAllocDesc CAssetManager::GetAnimationAllocDesc() { return GetMainAllocDescriptors()->animationAlloc; }

SLightsetAssetAllocDesc CAssetManager::GetLightsetAllocDesc() { return GetMainAllocDescriptors()->lightsetAlloc; }

// Replaces the whole structure. To change one heap, get the copy, edit it and set it back; keeping
// the first copy allows the old heaps to be restored.
void CAssetManager::SetTextureAllocDesc(STextureAssetAllocDesc desc) { GetMainAllocDescriptors()->textureAlloc = desc; }

void CAssetManager::SetGeometryAllocDesc(SGeometryAssetAllocDesc desc) {
  GetMainAllocDescriptors()->geometryAlloc = desc;
}

void CAssetManager::SetAnimationAllocDesc(SAnimationAssetAllocDesc desc) {
  GetMainAllocDescriptors()->animationAlloc = desc;
}

void CAssetManager::SetLightsetAllocDesc(SLightsetAssetAllocDesc desc) {
  GetMainAllocDescriptors()->lightsetAlloc = desc;
}
