#include "Camera/Camera.h"
#include "Camera/wii/PlatformCamera.h"
#include "System/KYVGfx/RenderPasses/Passes.h"
#include "System/KYVGfx/RenderStateManager.h"

CPicInPicPass::CPicInPicPass(CCamera* camera, const char* name) : CNullPass(camera, RENDER_CULL_STATIC, 0, name) {}

void CPicInPicPass::BeginPass() {
  // The clear writes depth only while depth writes are on.
  CRenderStateManager::s_pRenderStateManager->SetZWrite(KYV_ENABLE, false);
  m_pPassCamera->m_Camera->ClearWindow();
  CNullPass::BeginPass();
}
