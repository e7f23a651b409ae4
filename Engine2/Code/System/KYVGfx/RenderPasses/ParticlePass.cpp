/*
 * Opens the camera and sets additive blending with depth tested but not written, so particles
 * vanish behind solid geometry yet do not hide one another.
 */
#include "Camera/Camera.h"
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/RenderPasses/Passes.h"
#include "System/KYVGfx/RenderStateManager.h"

CParticlePass::CParticlePass(CCamera* camera, eRenderMode mode, u32 flags, const char* name)
    : CRenderPass(PASS_PARTICLE, camera, mode, flags, name) {
  SysAssert(camera != nullptr, "CParticlePass constructed with a null camera!\n");
}

void CParticlePass::BeginPass() {
  m_pPassCamera->BeginUpdate();
  CRenderStateManager* states = CRenderStateManager::s_pRenderStateManager;
  states->SetZEnable(KYV_ENABLE, false);
  states->SetZWrite(KYV_DISABLE, false);
  states->SetZCompare(KYVCMP_LESSEQUAL, false);
  states->SetBlendMode(BLEND_NORMAL, false);
  states->SetAlphaTest(KYV_DISABLE, false);
  states->SetAlphaBlend(KYV_ENABLE, false);
  states->SetSeparateAlphaBlend(KYV_ENABLE, false);
  states->SetBlendMode(BLEND_ADDITIVE, false);
}

void CParticlePass::EndPass() {
  // Switched off here because the opaque and alpha passes do not set this state themselves and
  // would inherit it.
  CRenderStateManager::s_pRenderStateManager->SetSeparateAlphaBlend(KYV_DISABLE, false);
  m_pPassCamera->EndUpdate();
}
