#include "Assets/AssetManager.h"

#include "Console/OS/OS.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "System/Memory/MemoryPool.h"

CAssetManager* CAssetManager::s_pGlobalAssetManager = nullptr;
CMemoryPool* CAllocDescSetAsset::s_pMemoryPool = nullptr;

namespace {
const u32 kHeapAssetManager = 0x1366C499;  // "HeapAssetManager"
const u32 kHeapPerm = 0x710E6B2C;          // "HeapPerm"
const int kAllocDescSetBuckets = 64;

uintptr_t CurrentThreadID() { return reinterpret_cast<uintptr_t>(OSGetCurrentThread()); }
}  // namespace

CAsset::CAsset() : m_Id(0), m_pAsset(nullptr), m_bAliased(false), m_bPermanent(false), m_RefCount(0) {}

void* CAllocDescSetAsset::operator new(size_t size) noexcept {
  return s_pMemoryPool->AllocItem(static_cast<u32>(size));
}

void CAllocDescSetAsset::operator delete(void* p, size_t size) { s_pMemoryPool->FreeItem(p, static_cast<u32>(size)); }

CAssetManager::CAssetManager() : m_DefaultAllocDescriptors() {}

void CAssetManager::Initialize(int, int, int, int, int, int iMaxAllocDescSets) {
  SysAssert(s_pGlobalAssetManager == nullptr, "CAssetManager already initialized!\n");
  SysMessage("Initializing CAssetManager ...\n");
  MemPushHeap(kHeapAssetManager);
  if (CAllocDescSetAsset::s_pMemoryPool == nullptr) {
    CAllocDescSetAsset::s_pMemoryPool = CMemoryPoolManager::CreateUniquePool(
        sizeof(CAllocDescSetAsset), iMaxAllocDescSets, 1, ConstCStringToID("CAllocDescSetAsset"), 0);
  }
  s_pGlobalAssetManager = new CAssetManager;
  s_pGlobalAssetManager->m_cAllocDescSets.InitHashTable(kAllocDescSetBuckets, nullptr);
  MemPopHeap();
}

void CAssetManager::Shutdown() {
  if (s_pGlobalAssetManager != nullptr) {
    u32 uKey;
    for (void* pRecord = s_pGlobalAssetManager->m_cAllocDescSets.IterateFirst(&uKey); pRecord != nullptr;
         pRecord = s_pGlobalAssetManager->m_cAllocDescSets.IterateNext(&uKey)) {
      s_pGlobalAssetManager->m_cAllocDescSets.RemoveItem(uKey);
      delete static_cast<CAllocDescSetAsset*>(pRecord);
    }
    delete s_pGlobalAssetManager;
    s_pGlobalAssetManager = nullptr;
  }
  CMemoryPoolManager::DestroyPool(CAllocDescSetAsset::s_pMemoryPool);
  CAllocDescSetAsset::s_pMemoryPool = nullptr;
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
  pSlot->animationAlloc = pSet->animationAlloc;
  pSlot->geometryAlloc = pSet->geometryAlloc;
  pSlot->lightsetAlloc = pSet->lightsetAlloc;
  pSlot->textureAlloc = pSet->textureAlloc;
}

SAllocDescSet* CAssetManager::GetMainAllocDescriptors() {
  const uintptr_t uThread = CurrentThreadID();
  for (SAllocDescSet& slot : m_DefaultAllocDescriptors) {
    if (slot.threadID == uThread) {
      return &slot;
    }
  }
  for (SAllocDescSet& slot : m_DefaultAllocDescriptors) {
    if (slot.threadID == 0) {
      slot.threadID = uThread;
      return &slot;
    }
  }
  SysError("Ran out of alloc descriptor sets per thread, raise MAX_ALLOC_DESC!\n");
}

STextureAssetAllocDesc CAssetManager::GetTextureAllocDesc() { return GetMainAllocDescriptors()->textureAlloc; }

SGeometryAssetAllocDesc CAssetManager::GetGeometryAllocDesc() { return GetMainAllocDescriptors()->geometryAlloc; }

SAnimationAssetAllocDesc CAssetManager::GetAnimationAllocDesc() { return GetMainAllocDescriptors()->animationAlloc; }

SLightsetAssetAllocDesc CAssetManager::GetLightsetAllocDesc() { return GetMainAllocDescriptors()->lightsetAlloc; }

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
