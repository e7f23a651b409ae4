// Culling and drawing the level in the render manager's passes, and turning the sky.
#include "Assets/BillboardManager.h"
#include "Assets/Model.h"
#include "Assets/StaticWorld.h"
#include "Scene/World.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/InstancedObject.h"
#include "System/OS/System.h"

namespace {
// Bits of the pass's render flags.
const u32 kFlagWorlds = 1u << 0;
const u32 kFlagDeferred = 1u << 1;
const u32 kFlagInstanced = 1u << 2;
const u32 kFlagBillboards = 1u << 3;
const f32 kDegreesToRadians = 0.01745329f;

// Degrees; not wrapped.
f32 s_SkyAngle = 0.0f;
}  // namespace

// A world is culled only when its flag is exactly 1. Both render passes make the same test, so the
// worlds culled here are the ones drawn later.
void CWorld::CullLevel() {
  for (u32 i = 0; i < m_NumLoadedWorlds; ++i) {
    if (m_WorldFlags[i] == 1) {
      m_pWorld[i]->Cull();
    }
  }
}

void CWorld::RenderLevel() {
  CGfxSys* gfx = CSystem::GetGfxDevice();
  const eRenderMode mode = gfx->GetRenderMode();
  if (mode == RENDER_CULL || mode == RENDER_CULL_STATIC) {
    return;
  }
  // The drawing below may change this flag, so its value is kept and put back for the caller.
  const bool materialShaderChange = gfx->m_bMaterialShaderChange;
  switch (gfx->m_RenderRestriction) {
    case GFX_RESTRICT_RENDER_OPAQUE:
      RenderOpaque(gfx->m_RenderFlags);
      break;
    case GFX_RESTRICT_RENDER_ALPHA:
      RenderTranslucent(gfx->m_RenderFlags);
      break;
    // Opaque geometry goes first because blending needs what lies behind already in the frame.
    default:
      RenderOpaque(gfx->m_RenderFlags);
      RenderTranslucent(gfx->m_RenderFlags);
      break;
  }
  gfx->m_bMaterialShaderChange = materialShaderChange;
}

// The shader booleans of the deferred models have nothing to upload on this platform.
void CWorld::RenderOpaque(u32 flags) {
  CGfxSys* gfx = CSystem::GetGfxDevice();
  if ((flags & kFlagWorlds) != 0 && m_pSky != nullptr) {
    // With depth test and depth write off, the sky covers the background, and whatever is drawn
    // later lands in front of it at any distance.
    gfx->SetZMode(ZM_COMPARE_OFF, ZM_LEQUAL, ZM_WRITE_OFF);
    // CullLevel does not visit the sky, so its cull result is set by hand.
    m_pSky->SetParentCullResult(CCameraFrustum::m_kPartial);
    m_pSky->Render(false);
    // The sky's blended part is drawn here too, as RenderTranslucent would put it over the level.
    m_pSky->Render(true);
    gfx->SetZMode(ZM_COMPARE_ON, ZM_LEQUAL, ZM_WRITE_ON);
  }
  if ((flags & kFlagWorlds) != 0) {
    for (u32 i = 0; i < m_NumLoadedWorlds; ++i) {
      if (m_WorldFlags[i] == 1) {
        m_pWorld[i]->Render(false);
      }
    }
  }
  if ((flags & kFlagInstanced) != 0) {
    CInstancedObjectManager::Get()->RenderInstancedObjects();
  }
  if ((flags & kFlagDeferred) != 0) {
    gfx->RenderDeferredGeometry(false);
  }
}

void CWorld::RenderTranslucent(u32 flags) {
  CGfxSys* gfx = CSystem::GetGfxDevice();
  if ((flags & kFlagWorlds) != 0) {
    for (u32 i = 0; i < m_NumLoadedWorlds; ++i) {
      if (m_WorldFlags[i] == 1) {
        m_pWorld[i]->Render(true);
      }
    }
  }
  if ((flags & kFlagBillboards) != 0) {
    // Billboards draw with the flag off; the deferred pass after them gets the old value back.
    const bool materialShaderChange = gfx->m_bMaterialShaderChange;
    gfx->m_bMaterialShaderChange = false;
    CBillboardManager::m_pBillboardManager->m_BillboardList.Render();
    gfx->m_bMaterialShaderChange = materialShaderChange;
  }
  if ((flags & kFlagDeferred) != 0) {
    gfx->RenderDeferredGeometry(true);
  }
}

void CWorld::UpdateSkyBox() {
  if (m_pSky == nullptr) {
    return;
  }
  // The angle is used before it is advanced, so a change of speed or a reset shows one call later.
  m_pSky->m_WorldMatrix.SetFromAngles(0.0f, s_SkyAngle * kDegreesToRadians, 0.0f);
  s_SkyAngle = GetSkyRotate() ? s_SkyAngle + m_SkyRotateSpeed : 0.0f;
}
