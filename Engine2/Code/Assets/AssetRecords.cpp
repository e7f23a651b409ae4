// The asset manager's records of geometry, animations, light sets and static worlds, and the
// file names a model file is read under.
#include <cstdio>
#include <cstring>

#include "Assets/AssetManager.h"
#include "Assets/SceneLights.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

// GetGeometry hands out this one shared record for every name it cannot find, so it must never be
// deleted or filled in by a caller. The same goes for gs_WorldNoAssert and GetStaticWorld.
CGeometryAsset gs_GeomNoAssert;
CStaticWorldAsset gs_WorldNoAssert;

namespace {
const u32 kStemCut = 4;            // the extension a file name is read without
const u32 kIndexStemLimit = 122;   // at most this many characters before the cut
const char kIndexSuffix[] = "_index.txt";

u32 DefaultName() { return SYSID("Default"); }

// Removes a record and hands back the object it owned (null when aliased or absent).
template <typename TRecord>
void* RemoveRecord(CCoreHashTable& table, u32 iName) {
  TRecord* pRecord = static_cast<TRecord*>(table.RemoveItem(iName));
  if (pRecord == nullptr) {
    return nullptr;
  }
  // The owned pointer has to be taken out before the record is deleted on the next line. An
  // aliased record gives null here although the record itself is still removed, so null does not
  // prove that the name was absent.
  void* pObject = pRecord->m_bAliased ? nullptr : pRecord->m_pAsset;
  delete pRecord;
  return pObject;
}
}  // namespace

// The empty file name and zero checksum stay visible to users of a record: AddGeometry fills in no
// index file name, and AddLoadedGeometry sets no checksum.
CGeometryAsset::CGeometryAsset() : m_iGeomIndex(0), m_IndexFileName(), m_IndexTableChecksum(0) {}

CStaticWorldAsset::CStaticWorldAsset() : m_iWorldIndex(0) {}

// Cuts the last four characters off, whatever they are, and appends the new endings: "level.mdl"
// has 9 characters, so the stem is 5 long and the results are "level.vqd" and "level_index.txt". A
// name of four characters or fewer leaves an empty stem and gives just the endings. pVqdName needs
// room for kAssetFileNameSize bytes; pIndexName may be null when only the first name is wanted.
void CAssetManager::BuildAssetFileNames(const char* pFileName, char* pVqdName, char* pIndexName) {
  const u32 length = static_cast<u32>(std::strlen(pFileName));
  const u32 stem = length > kStemCut ? length - kStemCut : 0;
  std::memset(pVqdName, 0, kAssetFileNameSize);
  std::snprintf(pVqdName, kAssetFileNameSize, "%.*s.vqd", static_cast<int>(stem), pFileName);
  if (pIndexName != nullptr) {
    // The limit applies before the cut. A name of 200 characters is first held to 122, then loses
    // 4, so its index name starts with the first 118 characters.
    const u32 kept = length < kIndexStemLimit ? length : kIndexStemLimit;
    const u32 indexStem = kept > kStemCut ? kept - kStemCut : 0;
    std::snprintf(pIndexName, CGeometryAsset::kIndexFileNameSize, "%.*s%s", static_cast<int>(indexStem), pFileName,
                  kIndexSuffix);
  }
}

// The record keeps the pointer without copying the model, and RemoveGeometry later gives it back.
// The name must not be in the table yet. A null model is turned away before anything is created.
bool CAssetManager::AddGeometry(CModel* pAssetType, u32 iName, u32 iGeomIndex) {
  if (pAssetType == nullptr) {
    return false;
  }
  SysAssert(m_cGeometry.GetItem(iName) == nullptr, "You cannot have 2 Geometry with identical names! (%s)\n",
            GetStringFromSysID(iName));
  CGeometryAsset* pRecord = new CGeometryAsset;
  pRecord->m_Id = iName;
  pRecord->m_pAsset = pAssetType;
  pRecord->m_iGeomIndex = iGeomIndex;
  pRecord->m_IndexTableChecksum = iName;
  m_cGeometry.AddItem(iName, pRecord);
  return true;
}

bool CAssetManager::AddLoadedGeometry(CModel* pModel, u32 iName, u32 iGeomIndex, const char* pFileName) {
  SysAssert(pModel != nullptr, "AddLoadedGeometry: no model for %s\n", GetStringFromSysID(iName));
  SysAssert(m_cGeometry.GetItem(iName) == nullptr, "You cannot have 2 Geometry with identical names! (%s)\n",
            GetStringFromSysID(iName));
  // Only the record is created between the push and the pop, which must stay paired so that later
  // allocations go back to the previous heap.
  MemPushHeap(GetGeometryAllocDesc().heapGeometry);
  CGeometryAsset* pRecord = new CGeometryAsset;
  MemPopHeap();
  pRecord->m_Id = iName;
  pRecord->m_pAsset = pModel;
  pRecord->m_iGeomIndex = iGeomIndex;
  // Without a file name the record keeps the empty index name from its constructor.
  if (pFileName != nullptr) {
    char vqdName[kAssetFileNameSize];
    BuildAssetFileNames(pFileName, vqdName, pRecord->m_IndexFileName);
  }
  m_cGeometry.AddItem(iName, pRecord);
  return true;
}

// Does not return null: a missing name yields gs_GeomNoAssert, so callers cannot detect absence
// with a null test. bAssert only decides whether a warning is printed, not what comes back.
CGeometryAsset* CAssetManager::GetGeometry(u32 iName, bool bAssert) {
  CGeometryAsset* pRecord = static_cast<CGeometryAsset*>(m_cGeometry.GetItem(iName));
  if (pRecord != nullptr) {
    return pRecord;
  }
  if (bAssert) {
    SysWarning("Geometry asset %x [%s] does not exist!\n", iName, GetStringFromSysID(iName));
  }
  return &gs_GeomNoAssert;
}

// Deletes the record but not the model, which then belongs to the caller.
CModel* CAssetManager::RemoveGeometry(u32 iName) {
  return static_cast<CModel*>(RemoveRecord<CGeometryAsset>(m_cGeometry, iName));
}

bool CAssetManager::AddLoadedAnimation(CAnimation* pAnimation, u32 iName) {
  if (pAnimation == nullptr) {
    return false;
  }
  SysAssert(m_cAnimations.GetItem(iName) == nullptr, "Animation %s already exists in the asset manager!\n",
            GetStringFromSysID(iName));
  CAnimationAsset* pRecord = new CAnimationAsset;
  pRecord->m_Id = iName;
  pRecord->m_pAsset = pAnimation;
  m_cAnimations.AddItem(iName, pRecord);
  return true;
}

// Falls back to the record registered as "Default" when the name is missing. The result is null
// only when that record is missing too, and the caller may therefore hold a record whose id
// differs from iName.
CAnimationAsset* CAssetManager::GetAnimation(u32 iName) {
  void* pRecord = m_cAnimations.GetItem(iName);
  return static_cast<CAnimationAsset*>(pRecord != nullptr ? pRecord : m_cAnimations.GetItem(DefaultName()));
}

CAnimation* CAssetManager::RemoveAnimation(u32 iName) {
  return static_cast<CAnimation*>(RemoveRecord<CAnimationAsset>(m_cAnimations, iName));
}

// Creates the lights on the lightset heap and reads them before a record exists, so each failure
// has just the lights to delete and leaves the table as it was.
bool CAssetManager::LoadLightset(const char* pFileName, u32 iName, u32 index) {
  MemPushHeap(GetLightsetAllocDesc().heapLightset);
  CSceneLights* pLights = new CSceneLights;
  MemPopHeap();
  if (!pLights->ReadFromFile(pFileName, index)) {
    SysWarning("Error reading Lightset[%s]\n", pFileName);
    delete pLights;
    return false;
  }
  // A taken name is an ordinary failure here, not an assert: the lights just read are thrown away
  // and the registered ones stay in use.
  if (m_cLightsets.GetItem(iName) != nullptr) {
    SysWarning("Lightset %s already exists in the asset manager!\n", GetStringFromSysID(iName));
    delete pLights;
    return false;
  }
  CLightsetAsset* pRecord = new CLightsetAsset;
  pRecord->m_Id = iName;
  pRecord->m_pAsset = pLights;
  m_cLightsets.AddItem(iName, pRecord);
  return true;
}

CLightsetAsset* CAssetManager::GetLightset(u32 iName) {
  void* pRecord = m_cLightsets.GetItem(iName);
  return static_cast<CLightsetAsset*>(pRecord != nullptr ? pRecord : m_cLightsets.GetItem(DefaultName()));
}

// The id used for the table lookup is stored in the record, so removal has to come before the
// delete. Lights of an aliased record are left alone.
void CAssetManager::DestroyLightset(CLightsetAsset* pRecord) {
  m_cLightsets.RemoveItem(pRecord->m_Id);
  if (!pRecord->m_bAliased) {
    delete static_cast<CSceneLights*>(pRecord->m_pAsset);
  }
  delete pRecord;
}

void CAssetManager::ReleaseLightset(u32 iName) {
  // Looks in the table directly instead of through GetLightset, whose fallback would make a
  // missing name destroy the "Default" lights.
  CLightsetAsset* pRecord = static_cast<CLightsetAsset*>(m_cLightsets.GetItem(iName));
  if (pRecord != nullptr) {
    DestroyLightset(pRecord);
  }
}

void CAssetManager::ReleaseLightsets(bool bEvenIfPermanent) {
  u32 uKey;
  // DestroyLightset removes the entry the loop stands on, so IterateNext has to go on from uKey
  // alone, without the deleted record.
  for (void* p = m_cLightsets.IterateFirst(&uKey); p != nullptr; p = m_cLightsets.IterateNext(&uKey)) {
    CLightsetAsset* pRecord = static_cast<CLightsetAsset*>(p);
    if (bEvenIfPermanent || !pRecord->m_bPermanent) {
      DestroyLightset(pRecord);
    }
  }
}

bool CAssetManager::AddLoadedStaticWorld(CStaticWorld* pWorld, u32 iName, u32 worldIndex) {
  if (pWorld == nullptr) {
    return false;
  }
  SysAssert(m_cStaticWorlds.GetItem(iName) == nullptr, "You cannot have 2 static worlds with identical names! (%s)\n",
            GetStringFromSysID(iName));
  MemPushHeap(GetGeometryAllocDesc().heapGeometry);
  CStaticWorldAsset* pRecord = new CStaticWorldAsset;
  MemPopHeap();
  pRecord->m_Id = iName;
  pRecord->m_pAsset = pWorld;
  pRecord->m_iWorldIndex = worldIndex;
  m_cStaticWorlds.AddItem(iName, pRecord);
  return true;
}

// Works as GetGeometry does: a missing name gives the shared gs_WorldNoAssert instead of null,
// with a warning only on request.
CStaticWorldAsset* CAssetManager::GetStaticWorld(u32 iName, bool bAssert) {
  CStaticWorldAsset* pRecord = static_cast<CStaticWorldAsset*>(m_cStaticWorlds.GetItem(iName));
  if (pRecord != nullptr) {
    return pRecord;
  }
  if (bAssert) {
    SysWarning("Geometry asset %x [%s] does not exist!\n", iName, GetStringFromSysID(iName));
  }
  return &gs_WorldNoAssert;
}

// Ownership of the world passes to the caller, and its record is gone afterwards.
CStaticWorld* CAssetManager::RemoveStaticWorld(u32 iName) {
  return static_cast<CStaticWorld*>(RemoveRecord<CStaticWorldAsset>(m_cStaticWorlds, iName));
}
