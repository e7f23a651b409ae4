/*
 * Sets up blended drawing of translucent texels and limits the graphics system to alpha geometry
 * until EndPass lifts the limit. It belongs after the opaque pass of the same mode, whose depth it
 * tests against.
 */
#include "Camera/Camera.h"
#include "System/KYVGfx/RenderPasses/Passes.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/OS/System.h"

namespace {
// Texels with alpha up to this are translucent.
const u32 kTranslucentAlphaRef = 240;
}  // namespace

// A null camera is accepted: such a pass sets its states and draws with the current camera.
CAlphaPass::CAlphaPass(CCamera* camera, eRenderMode mode, u32 flags, const char* name)
    : CRenderPass(PASS_ALPHA, camera, mode, flags, name) {}

void CAlphaPass::BeginPass() {
  CGfxSys* gfx = CSystem::GetGfxDevice();
  gfx->m_bMaterialShaderChange = true;
  CRenderStateManager* states = CRenderStateManager::s_pRenderStateManager;
  states->SetCullMode(KYVCULL_FRONT, false);
  // Translucent surfaces must not hide others drawn behind them later.
  states->SetZWrite(KYV_DISABLE, false);
  states->SetZCompare(KYVCMP_LESSEQUAL, false);
  states->SetBlendMode(BLEND_NORMAL, false);
  states->SetAlphaTest(KYV_ENABLE, false);
  // The exact complement of the opaque pass's test: alpha 240 is drawn here, 241 there.
  states->SetAlphaCompare(KYVCMP_LESSEQUAL, false);
  states->SetAlphaRef(kTranslucentAlphaRef, false);
  states->SetAlphaBlend(KYV_ENABLE, false);
  gfx->m_RenderRestriction = GFX_RESTRICT_RENDER_ALPHA;
  if (m_pPassCamera != nullptr) {
    m_pPassCamera->BeginUpdate();
  }
}

void CAlphaPass::EndPass() {
  if (m_pPassCamera != nullptr) {
    m_pPassCamera->EndUpdate();
  }
  // After the post-shell geometry, the camera, deferred models and restriction are left as they
  // stand.
  if (m_eRenderMode != RENDER_POSTSHELL_GEOMETRY) {
    CGfxSys* gfx = CSystem::GetGfxDevice();
    gfx->SetCurrentCamera(nullptr);
    gfx->m_NumDeferredRenderModels = 0;
    gfx->m_RenderRestriction = GFX_RESTRICT_RENDER_ALL;
  }
}
