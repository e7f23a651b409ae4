// Arbitrary bytes as a level file, read as the world reads a level: its parts until one fails,
// the light set, the billboards and the sky model; then culled, drawn in both sequences,
// destroyed and destroyed again. Reading must stay inside the file and destroying the level
// (and releasing its light set) must give back every byte it took.
#include <cstdint>
#include <filesystem>

#include "AssetFuzzSupport.h"
#include "System/File/CacheManager.h"
#include "Assets/BillboardManager.h"
#include "Assets/SceneLights.h"
#include "Assets/StaticWorld.h"
#include "Scene/World.h"

namespace {
bool StartLevelOnce() {
  const u32 tool = CStringToID("HeapTool");
  for (const char* alias : {"HeapRwGeometry", "HeapRwLight"}) {
    MemAliasHeap(CStringToID(alias), STRATEGY_PERM, tool);
  }
  CAssetManager& manager = *CAssetManager::s_pGlobalAssetManager;
  SLightsetAssetAllocDesc lights = manager.GetLightsetAllocDesc();
  lights.heapLightset = tool;
  manager.SetLightsetAllocDesc(lights);
  CBillboardManager::Instantiate();
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  asset_fuzz::Begin(data, size);
  static const bool s_bStarted = StartLevelOnce();
  (void)s_bStarted;
  // The world reads the level's ".vqd" by the name it is given.
  const std::string disc = table_fuzz::DiscDirectory();
  std::filesystem::rename(disc + "/input", disc + "/input.vqd");
  CCacheManager::GetDefaultCache()->InvalidateDataBlocks();
  // Each input starts without a remembered world or list, so runs repeat.
  CStaticWorld::m_LastFile = 0;
  CBillboardList::m_LastFile = 0;
  CGfxSys* gfx = CSystem::GetGfxDevice();
  asset_fuzz::CGeometryHeapsCheck check;
  {
    asset_fuzz::CTextureHeap textures;
    CWorld* world = CWorld::Instance();
    world->Load("input.rws");
    gfx->m_RenderFlags = 15;
    gfx->m_RenderRestriction = GFX_RESTRICT_RENDER_ALL;
    world->CullLevel();
    gfx->SetRenderMode(RENDER_PRESHELL_GEOMETRY);
    world->RenderLevel();
    world->UpdateSkyBox();
    asset_fuzz::Flush();
    world->Destroy();
    world->Destroy();
    CSceneLights::m_pCurrentLightSet = nullptr;
    CAssetManager::s_pGlobalAssetManager->ReleaseLightsets(true);
  }
  return 0;
}
