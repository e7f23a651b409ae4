/*
 * Prepares solid drawing with depth writes and, at the end, flushes the queued utility drawing
 * while the camera is still open.
 */
#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/DrawUtils.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/KYVGfx/RenderPasses/Passes.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/OS/System.h"

namespace {
// Texels with alpha above this are opaque.
const u32 kOpaqueAlphaRef = 240;
}  // namespace

COpaquePass::COpaquePass(CCamera* camera, eRenderMode mode, u32 flags, const char* name)
    : CRenderPass(PASS_OPAQUE, camera, mode, flags, name) {
  SysAssert(camera != nullptr, "COpaquePass constructed with a null camera!\n");
}

void COpaquePass::BeginPass() {
  CRenderStateManager* states = CRenderStateManager::s_pRenderStateManager;
  states->SetCullMode(KYVCULL_FRONT, false);
  states->SetZWrite(KYV_ENABLE, false);
  states->SetZCompare(KYVCMP_LESSEQUAL, false);
  states->SetZEnable(KYV_ENABLE, false);
  states->SetBlendMode(BLEND_NORMAL, false);
  states->SetAlphaTest(KYV_ENABLE, false);
  // Alpha 240 fails and 241 passes, so translucent texels write no depth here.
  states->SetAlphaCompare(KYVCMP_GREATER, false);
  states->SetAlphaRef(kOpaqueAlphaRef, false);
  states->SetAlphaBlend(KYV_ENABLE, false);
  // Clears depth alone, so the shell's geometry is not hidden by what was drawn before. It comes
  // after depth writes are enabled, as the clear depends on them.
  if (m_eRenderMode == RENDER_PRESHELL_GEOMETRY_SHELLCAM && CRenderManager::s_pRenderManager->m_bShellGeometryZClear) {
    m_pPassCamera->m_Camera->Clear(false, true);
  }
  m_pPassCamera->BeginUpdate();
  CSystem::GetGfxDevice()->m_RenderRestriction = GFX_RESTRICT_RENDER_ALL;
}

void COpaquePass::EndPass() {
  // Must precede EndUpdate to be drawn with this camera.
  CDrawUtils::Render();
  m_pPassCamera->EndUpdate();
}
