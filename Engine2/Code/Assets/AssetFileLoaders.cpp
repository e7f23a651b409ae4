// The model and world file loaders of the asset manager. The world loader is a placeholder
// until the world reader lands: it reads nothing and says so.
#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Assets/StaticWorld.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

namespace {
// Creates a model on heapGeometry and reads it; null (the model destroyed) when read fails.
template <typename F>
CModel* ReadModel(F read) {
  MemPushHeap(CAssetManager::s_pGlobalAssetManager->GetGeometryAllocDesc().heapGeometry);
  CModel* pModel = new CModel;
  const bool ok = read(*pModel);
  if (!ok) {
    delete pModel;
    pModel = nullptr;
  }
  MemPopHeap();
  return pModel;
}
}  // namespace

bool CAssetManager::LoadGeometry(const char* pFileName, u32 iName, u32 index, bool, u32 heapId) {
  SysAssert(heapId != 0, "CAssetManager::LoadGeometry - no heap for %s\n", pFileName);
  char name[kAssetFileNameSize];
  BuildAssetFileNames(pFileName, name, nullptr);
  SysMessage("Loading: %s\n", name);
  CModel* pModel = ReadModel([&](CModel& model) { return model.ReadFromFile(name, index); });
  return pModel == nullptr || AddLoadedGeometry(pModel, iName, index, pFileName);
}

bool CAssetManager::LoadPartialGeometry(const char* pFileName, u32 iName, const CTable* pMeshTable,
                                        CTable* pTextureSwapTable, const CAssetIndex* pAssetIndex, u32 iGeomIndex,
                                        u32 heapId, bool bLoadDefaultSwaps) {
  SysAssert(heapId != 0, "CAssetManager::LoadPartialGeometry - no heap for %s\n", pFileName);
  char name[kAssetFileNameSize];
  BuildAssetFileNames(pFileName, name, nullptr);
  SysMessage("Loading: %s\n", name);
  CModel* pModel = ReadModel([&](CModel& model) {
    return model.ReadSelectedMeshesFromFile(name, pMeshTable, pTextureSwapTable, pAssetIndex, iGeomIndex,
                                            bLoadDefaultSwaps);
  });
  return pModel == nullptr || AddLoadedGeometry(pModel, iName, iGeomIndex, pFileName);
}

bool CAssetManager::LoadPartialGeometryFromMemory(const CModel* pModel, u32 iName, const CTable* pMeshTable,
                                                  CTable* pTextureSwapTable, bool bLoadDefaultSwaps) {
  SysMessage("Copying: %s\n", GetStringFromSysID(iName));
  CModel* pCopy = ReadModel([&](CModel& model) {
    return model.CopySelectedMeshesFromMemory(pModel, iName, pMeshTable, pTextureSwapTable, bLoadDefaultSwaps);
  });
  return pCopy == nullptr || AddLoadedGeometry(pCopy, iName, 0, nullptr);
}

void CAssetManager::ReleaseGeometry(u32 iName) { delete RemoveGeometry(iName); }

bool CAssetManager::LoadStaticWorld(const char* pFileName, u32, u32) {
  SysMessage("CAssetManager::LoadStaticWorld - %s not loaded: worlds cannot be read yet\n", pFileName);
  return false;
}

void CAssetManager::ReleaseStaticWorld(u32 iName) { delete RemoveStaticWorld(iName); }
