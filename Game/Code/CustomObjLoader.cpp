/*
 * Dresses a shared base model in a blueprint through the customize manager, registers a clone of
 * the dressed model as new geometry, then gives the base its own textures back.
 */
#include "Game/Code/CustomObjLoader.h"

#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Game/Code/CustomizeManager.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GObject.h"
#include "System/Memory/Memory.h"

CCustomObjLoader* CCustomObjLoader::Get() {
  static CCustomObjLoader s_Loader;
  return &s_Loader;
}

void CCustomObjLoader::CreateAllPartialClonesForCharacter(unsigned long baseGeomId, unsigned long newGeomId,
                                                          unsigned long, CTable* blueprint, CTable* optionDefs,
                                                          bool cloneHiddenGeoms) {
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  CGObject base;
  base.Init(assets->GetGeometry(static_cast<u32>(baseGeomId), true));
  const CModel* model = base.GetGeom() != nullptr ? static_cast<const CModel*>(base.GetGeom()->m_pAsset) : nullptr;
  CCustomizeManager* customize = CCustomizeManager::Get();
  customize->Init(blueprint, optionDefs, nullptr);
  customize->SetModelVisualProperties(&base);
  customize->Exit();
  // Without a base model nothing is registered under newGeomId. The clone has to be taken before
  // RestoreOriginalTextures below, while the base still wears the blueprint's textures.
  if (model != nullptr) {
    MemPushHeap(SYSID("HeapRwGeometry"));
    CModel* clone = model->CloneModel(cloneHiddenGeoms);
    MemPopHeap();
    assets->AddGeometry(clone, static_cast<u32>(newGeomId), 0);
  }
  base.RestoreOriginalTextures();
}
