#include "Renderware/InitWorld.h"

#include "Assets/AssetManager.h"
#include "Scene/World.h"

namespace {
// The allocation sets the game registers for level and temporary loading.
const u32 kLevelAllocDescSet = 0x30889164;
const u32 kTemporaryAllocDescSet = 0x78CEE772;
}  // namespace

bool InitWorld(const char* fileName) {
  CAssetManager::s_pGlobalAssetManager->SetAllocDescSet(kLevelAllocDescSet);
  if (fileName != nullptr) {
    CWorld::Instance()->Load(fileName);
  } else {
    CWorld::Instance()->Create();
  }
  CAssetManager::s_pGlobalAssetManager->SetAllocDescSet(kTemporaryAllocDescSet);
  return true;
}
