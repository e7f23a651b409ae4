/*
 * Loads and frees the level's scenery. CWorld::Load turns the level's name into that of its .vqd
 * file, and KYVLoadWorlds reads the static parts, light set and billboards from it before the sky
 * is read from the same file. Destroy releases the parts, billboards, sky and the entities in
 * gs_pEntities, but leaves the current light set selected.
 */
#include "Scene/World.h"

#include <cstdio>
#include <cstring>

#include "Assets/AssetManager.h"
#include "Assets/AssetParts.h"
#include "Assets/BillboardManager.h"
#include "Assets/Model.h"
#include "Assets/SceneLights.h"
#include "Assets/StaticWorld.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GObject.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"

CEntity* gs_pEntities[kMaxEntities] = {};

// m_pPlaying is not deleted, since it points at the entity's own m_IntroAnimation.
CEntity::~CEntity() { delete m_pObject; }

namespace {
// The level file's light set, made current; the current one stays when the file has none.
void LoadLevelLightset(const char* fileName) {
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  const u32 id = CStringToID(fileName);
  CLightsetAsset* record = assets->GetLightset(id);
  // The record's id is compared as well, since a record alone does not prove that it is this
  // file's. A match means the set is registered already and is not read again.
  if (record == nullptr || record->m_Id != id) {
    assets->LoadLightset(fileName, id, 0);
    record = assets->GetLightset(id);
  }
  if (record != nullptr && record->m_Id == id && record->m_pAsset != nullptr) {
    CSceneLights::m_pCurrentLightSet = static_cast<CSceneLights*>(record->m_pAsset);
    CSceneLights::m_pCurrentLightSet->SetShadowCaster();
    return;
  }
  SysMessage("No lightset found in file: %s\n", fileName);
  SysMessage("Leave current lightset alone.\n");
}
}  // namespace

unsigned long KYVLoadWorlds(const char* fileName, CStaticWorld** worlds, unsigned long max) {
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  unsigned long count = 0;
  // Parts are read by index until one fails, so count is also the index of the first part not
  // read. Entries of worlds from there on are not written.
  while (count < max) {
    MemPushHeap(assets->GetGeometryAllocDesc().heapGeometry);
    CStaticWorld* world = new CStaticWorld;
    MemPopHeap();
    if (!world->ReadFromFile(fileName, count)) {
      gReleaseAndDelete(world);
      break;
    }
    worlds[count++] = world;
  }
  LoadLevelLightset(fileName);
  CBillboardList& billboards = CBillboardManager::m_pBillboardManager->m_BillboardList;
  if (!billboards.ReadFromFile(fileName, 0, SYSID("HeapRwLight"))) {
    billboards.Release();
  }
  return count;
}

CWorld* CWorld::Instance() {
  static CWorld s_World;
  return &s_World;
}

bool CWorld::Load(const char* fileName) {
  char name[kMaxFileName];
  std::snprintf(name, sizeof(name), "%s", fileName);
  char* dot = std::strrchr(name, '.');
  const size_t stem = dot != nullptr ? static_cast<size_t>(dot - name) : 0;
  // The length is taken from fileName because name may already be cut to 127 characters. The stem
  // plus the 5 bytes of ".vqd" with its terminator must fit in 128, so a stem of 123 characters
  // passes and one of 124 does not.
  if (dot == nullptr || std::strlen(fileName) >= kMaxFileName || stem + sizeof(".vqd") > kMaxFileName) {
    SysWarning("CWorld::Load - level file name %s is not a name of under %u characters with an extension\n", name,
               kMaxFileName);
    return false;
  }
  // Overwrites the extension in place: "a/b.lev" becomes "a/b.vqd".
  std::strcpy(dot, ".vqd");

  const u32 count = static_cast<u32>(KYVLoadWorlds(name, m_pWorld, kMaxWorlds));
  m_NumLoadedWorlds = count;
  for (u32 i = 0; i < kMaxWorlds; ++i) {
    // Parts that were read get flag 1 and the rest 0; the render order starts as the index order.
    m_WorldFlags[i] = i < count ? 1 : 0;
    m_RenderOrder[i] = i;
  }

  MemPushHeap(SYSID("HeapRwGeometry"));
  CModel* sky = new CModel;
  MemPopHeap();
  // The sky is optional: failing to read it does not affect the result.
  if (!sky->ReadFromFile(name, 0)) {
    gReleaseAndDelete(sky);
  }
  m_pSky = sky;

  // Checked last, so the light set, billboards and sky may have been loaded even when this returns
  // false.
  if (m_pWorld[0] == nullptr) {
    SysMessage("Cannot create world.");
    return false;
  }
  return true;
}

void CWorld::Destroy() {
  CSystem::GetGfxDevice()->ResetUVAnims();
  for (CStaticWorld*& world : m_pWorld) {
    gReleaseAndDelete(world);
  }
  CBillboardManager::m_pBillboardManager->m_BillboardList.Release();
  for (CEntity*& entity : gs_pEntities) {
    delete entity;
    // Cleared so that a second Destroy, or the delete in LoadEntities, does not free the entity
    // again.
    entity = nullptr;
  }
  gReleaseAndDelete(m_pSky);
  m_NumLoadedWorlds = 0;
}
