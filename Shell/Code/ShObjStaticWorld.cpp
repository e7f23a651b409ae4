/*
 * Makes a shell object choose the world and lightset that the render manager shows. Both are
 * single settings of the global render manager, so Init replaces whatever was set before and Exit
 * clears them, whoever set them last. For this reason an object initialised twice must exit before
 * it sets its new world, not after.
 */
#include "Shell/Code/ShObjStaticWorld.h"

#include "Assets/AssetManager.h"
#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/OS/System.h"
#include "Table/Table.h"

namespace {
const f32 kShadowFov = 60.0f * 0.0174546894f;
}

u32 CShObjStaticWorld::GetType() const {
  static const u32 s_iType = SYSID("CShObjStaticWorld");
  return s_iType;
}

int CShObjStaticWorld::Init(const CTable& table) {
  if (m_bInitialized) {
    Exit();
  }
  const int result = CShObject::Init(table);
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  CStaticWorldAsset* world = nullptr;
  u32 id = 0;
  if (table.TryToGetSysID(SYSID("worldFileName"), id)) {
    world = assets->GetStaticWorld(id, true);
    const CShManager* shell = CShManager::Get();
    // gs_WorldNoAssert is accepted only while the shell manager is initialising; at other times it
    // means the table names a world that is not loaded.
    SysAssert(world != &gs_WorldNoAssert || (shell != nullptr && shell->m_eShellState == SHELL_INIT_MANAGER),
              "Static world(%s) not loaded, table is outdated!\n", GetStringFromSysID(id));
  }
  // Also runs with null, so a table without a world hides the previous one. The lightset below
  // works the same way.
  CRenderManager::s_pRenderManager->SetVisibleWorld(world);
  CLightsetAsset* lights = nullptr;
  if (table.TryToGetSysID(SYSID("lightsetFileName"), id)) {
    lights = assets->GetLightset(id);
  }
  CRenderManager::s_pRenderManager->SetCurrentLightset(lights);
  CCamera* shadow = CSystem::GetGfxDevice() != nullptr ? CSystem::GetGfxDevice()->GetShadowCamera() : nullptr;
  // The shadow camera is set to 60 degrees, about 1.047 radians, only when there is a lightset.
  if (lights != nullptr && shadow != nullptr && shadow->m_Camera != nullptr) {
    shadow->m_Camera->m_HorizFOV = kShadowFov;
    shadow->m_Camera->m_bUpdateProjectionMatrix = true;
  }
  return result;
}

void CShObjStaticWorld::Exit() {
  CShObject::Exit();
  CRenderManager::s_pRenderManager->SetVisibleWorld(nullptr);
  CRenderManager::s_pRenderManager->SetCurrentLightset(nullptr);
}

CShObject* AllocCShObjStaticWorld(const char*) { return new CShObjStaticWorld; }
