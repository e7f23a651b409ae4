// The model and world file loaders of the asset manager.
#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Assets/StaticWorld.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

namespace {
// Creates a model or world on heapGeometry and reads it; null (the object destroyed) when
// read fails.
template <typename T, typename F>
T* ReadAsset(F read) {
  // The heap stays pushed while read runs and while a failed object is destroyed, not just for the
  // new. The single exit at the bottom keeps push and pop paired, so an early return added here
  // must pop first.
  MemPushHeap(CAssetManager::s_pGlobalAssetManager->GetGeometryAllocDesc().heapGeometry);
  T* pAsset = new T;
  if (!read(*pAsset)) {
    delete pAsset;
    pAsset = nullptr;
  }
  MemPopHeap();
  return pAsset;
}
}  // namespace

bool CAssetManager::LoadGeometry(const char* pFileName, u32 iName, u32 index, bool, u32 heapId) {
  SysAssert(heapId != 0, "CAssetManager::LoadGeometry - no heap for %s\n", pFileName);
  char name[kAssetFileNameSize];
  BuildAssetFileNames(pFileName, name, nullptr);
  SysMessage("Loading: %s\n", name);
  // ReadAsset calls the lambda before it returns, so capturing the local name by reference is
  // sound.
  CModel* pModel = ReadAsset<CModel>([&](CModel& model) { return model.ReadFromFile(name, index); });
  // The null test comes first, so a failed read registers nothing. The record step gets pFileName
  // rather than name, because it derives the index-file name from the original file name.
  return pModel != nullptr && AddLoadedGeometry(pModel, iName, index, pFileName);
}

bool CAssetManager::LoadPartialGeometry(const char* pFileName, u32 iName, const CTable* pMeshTable,
                                        CTable* pTextureSwapTable, const CAssetIndex* pAssetIndex, u32 iGeomIndex,
                                        u32 heapId, bool bLoadDefaultSwaps) {
  SysAssert(heapId != 0, "CAssetManager::LoadPartialGeometry - no heap for %s\n", pFileName);
  char name[kAssetFileNameSize];
  BuildAssetFileNames(pFileName, name, nullptr);
  SysMessage("Loading: %s\n", name);
  CModel* pModel = ReadAsset<CModel>([&](CModel& model) {
    return model.ReadSelectedMeshesFromFile(name, pMeshTable, pTextureSwapTable, pAssetIndex, iGeomIndex,
                                            bLoadDefaultSwaps);
  });
  return pModel != nullptr && AddLoadedGeometry(pModel, iName, iGeomIndex, pFileName);
}

bool CAssetManager::LoadPartialGeometryFromMemory(const CModel* pModel, u32 iName, const CTable* pMeshTable,
                                                  CTable* pTextureSwapTable, bool bLoadDefaultSwaps) {
  SysMessage("Copying: %s\n", GetStringFromSysID(iName));
  // The source is a model already in memory, so no file name is built; iName serves both the copy
  // step and the new record.
  CModel* pCopy = ReadAsset<CModel>([&](CModel& model) {
    return model.CopySelectedMeshesFromMemory(pModel, iName, pMeshTable, pTextureSwapTable, bLoadDefaultSwaps);
  });
  // A copy comes from no file, hence geometry index 0 and a null file name.
  return pCopy != nullptr && AddLoadedGeometry(pCopy, iName, 0, nullptr);
}

// RemoveGeometry hands back null for a model the record does not own, and deleting null does
// nothing, so such a model outlives its record.
void CAssetManager::ReleaseGeometry(u32 iName) { delete RemoveGeometry(iName); }

bool CAssetManager::LoadStaticWorld(const char* pFileName, u32 iName, u32 index) {
  char name[kAssetFileNameSize];
  BuildAssetFileNames(pFileName, name, nullptr);
  SysMessage("Loading: %s\n", name);
  CStaticWorld* pWorld = ReadAsset<CStaticWorld>([&](CStaticWorld& world) { return world.ReadFromFile(name, index); });
  return pWorld != nullptr && AddLoadedStaticWorld(pWorld, iName, index);
}

// The record is taken out of the table before the world is destroyed, so a lookup by this name
// cannot reach a dead world.
void CAssetManager::ReleaseStaticWorld(u32 iName) { delete RemoveStaticWorld(iName); }
