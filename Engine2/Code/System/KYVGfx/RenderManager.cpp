/*
 * Draws a frame by walking the pass list in the order AddPass filled it. RenderAll brackets each
 * active pass's drawing with its BeginPass and EndPass, and DrawPass decides what to cull and draw
 * from the mode and from the render restriction BeginPass left in the graphics system. DrawPass
 * also compares a pass with its neighbours in the list, so reordering passes changes what is
 * drawn.
 */
#include "System/KYVGfx/RenderManager.h"

#include "Assets/AssetManager.h"
#include "Assets/SceneLights.h"
#include "Assets/StaticWorld.h"
#include "Console/VI/VI.h"
#include "Flow/FlowManager.h"
#include "Particles/ParticleManager.h"
#include "Scene/World.h"
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"

// Borrowed from the asset, so it must be cleared before that world is freed.
CStaticWorld* g_VisibleWorld = nullptr;
CRenderManager* CRenderManager::s_pRenderManager = nullptr;

CRenderManager::CRenderManager() : m_pPassList(), m_NumPasses(0), m_bShellGeometryZClear(false) {}

// A later call overwrites the object in place: pointers to the manager stay valid, and the passes
// are forgotten, not deleted.
void CRenderManager::Initialize() {
  if (s_pRenderManager == nullptr) {
    s_pRenderManager = new CRenderManager;
  }
  *s_pRenderManager = CRenderManager();
}

void CRenderManager::AddPass(CRenderPass* pass) {
  SysAssert(pass != nullptr, "CRenderManager was told to add a NULL renderPass!\n");
  SysAssert(m_NumPasses < kMaxPasses, "CRenderManager already has the maximum number of allowed passes!\n");
  m_pPassList[m_NumPasses++] = pass;
}

// An inactive pass keeps its place in the list.
void CRenderManager::SetPassesActive(ePassType type, bool active) {
  for (u32 i = 0; i < m_NumPasses; ++i) {
    if (m_pPassList[i]->m_ePassType == type) {
      m_pPassList[i]->m_bActive = active;
    }
  }
}

void CRenderManager::SetVisibleWorld(CStaticWorldAsset* asset) {
  g_VisibleWorld = asset != nullptr ? static_cast<CStaticWorld*>(asset->m_pAsset) : nullptr;
}

void CRenderManager::SetCurrentLightset(CLightsetAsset* asset) {
  if (asset == nullptr) {
    CSceneLights::m_pCurrentLightSet = nullptr;
    return;
  }
  CSceneLights* lights = static_cast<CSceneLights*>(asset->m_pAsset);
  // An asset without data leaves no set current, just as a null asset does.
  CSceneLights::m_pCurrentLightSet = lights;
  if (lights != nullptr) {
    lights->SetShadowCaster();
  }
}

void CRenderManager::DrawPass(u32 i) {
  CGfxSys* gfx = CSystem::GetGfxDevice();
  const eRenderMode mode = m_pPassList[i]->m_eRenderMode;
  // Particle passes draw emitters alone, with no world or flow objects.
  if (mode == RENDER_PARTICLES || mode == RENDER_PARTICLES_SHELL || mode == RENDER_PARTICLES_SHELLTEX) {
    CParticleManager::RenderEmitters(mode == RENDER_PARTICLES_SHELLTEX, mode == RENDER_PARTICLES_SHELL);
    return;
  }
  if (mode == RENDER_CULL_STATIC) {
    CWorld::Instance()->CullLevel();
  }
  // A picture-in-picture window shows the backdrop world too, culled by its own camera.
  const bool window = gfx->PictureInPictureOf(m_pPassList[i]->m_pPassCamera) != 0;
  // Looks at the next pass in the list, active or not.
  const bool shellCullNext = i + 1 < m_NumPasses && m_pPassList[i + 1]->m_eRenderMode == RENDER_PRESHELL_GEOMETRY_SHELLCAM;
  if (g_VisibleWorld != nullptr && (mode == RENDER_CULL || mode == RENDER_CULL_STATIC) && (shellCullNext || window)) {
    g_VisibleWorld->Cull();
  }
  if (mode == RENDER_NONE) {
    return;
  }
  // Of neighbouring passes with the same mode, only the first runs the flow objects and empties
  // the deferred model count. An alpha pass right after an opaque one of its mode therefore finds
  // the count as the opaque pass left it.
  if (i == 0 || m_pPassList[i - 1]->m_eRenderMode != mode) {
    gfx->m_NumDeferredRenderModels = 0;
    CFlowManager::Get().Render();
  }
  if ((mode == RENDER_PRESHELL_GEOMETRY_SHELLCAM || (window && mode == RENDER_PRESHELL_GEOMETRY)) &&
      g_VisibleWorld != nullptr) {
    // An alpha pass restricts this to the translucent half; an opaque pass allows both, opaque
    // first.
    switch (gfx->m_RenderRestriction) {
      case GFX_RESTRICT_RENDER_OPAQUE:
        g_VisibleWorld->Render(false);
        break;
      case GFX_RESTRICT_RENDER_ALPHA:
        g_VisibleWorld->Render(true);
        break;
      default:
        g_VisibleWorld->Render(false);
        g_VisibleWorld->Render(true);
        break;
    }
  }
  CWorld::Instance()->RenderLevel();
}

void CRenderManager::RenderAll() {
  CGfxSys* gfx = CSystem::GetGfxDevice();
  gfx->ViewportsConfig(true, true);
  for (u32 i = 0; i < m_NumPasses; ++i) {
    CRenderPass* pass = m_pPassList[i];
    SysAssert(pass != nullptr, "CRenderManager encountered a NULL CRenderPass.  Something is very wrong.\n");
    const u32 window = gfx->PictureInPictureOf(pass->m_pPassCamera);
    // Window 0 is the main view; any other is skipped while its camera is off.
    if (!pass->m_bActive || (window != 0 && !gfx->CameraIsActive(window))) {
      continue;
    }
    gfx->SetRenderMode(pass->m_eRenderMode);
    gfx->m_RenderFlags = pass->m_eRenderFlags;
    gfx->SetCurrentCamera(pass->m_pPassCamera);
    pass->BeginPass();
    DrawPass(i);
    pass->EndPass();
  }
  // Inactive passes get their frame end too.
  for (u32 i = 0; i < m_NumPasses; ++i) {
    m_pPassList[i]->EndFrame();
  }
  // Counts the frame for the host's frame limit, then shows it at the retrace.
  VIFlush();
  gfx->Show(false);
}
