// The model and world file loaders of the asset manager. Placeholders until the model and
// world readers land: they read nothing and say so.
#include "Assets/AssetManager.h"
#include "Assets/StaticWorld.h"
#include "System/Core/SysAssert.h"

bool CAssetManager::LoadGeometry(const char* pFileName, u32, u32, bool, u32) {
  SysMessage("CAssetManager::LoadGeometry - %s not loaded: models cannot be read yet\n", pFileName);
  return false;
}

bool CAssetManager::LoadStaticWorld(const char* pFileName, u32, u32) {
  SysMessage("CAssetManager::LoadStaticWorld - %s not loaded: worlds cannot be read yet\n", pFileName);
  return false;
}

void CAssetManager::ReleaseStaticWorld(u32 iName) { delete RemoveStaticWorld(iName); }
