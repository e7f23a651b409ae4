/*
 * Sets up the render state for the shell's drawing and brackets it between InitConsole in
 * BeginPass and EndConsole in EndPass. State goes through the shared render-state cache unforced,
 * so only values that differ reach the graphics processor. The front-layer hook runs while the
 * console is still open, after whatever was drawn between the two calls.
 */
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/RenderPasses/Passes.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/ShaderManager.h"
#include "System/OS/System.h"
#include "System/Platform/ShellHooks.h"

CShellPass::CShellPass(CCamera* camera, eRenderMode mode, u32 flags, const char* name)
    : CRenderPass(PASS_SHELL, camera, mode, flags, name) {
  SysAssert(camera != nullptr, "CShellPass was constructed with a null camera!\n");
}

void CShellPass::BeginPass() {
  CRenderStateManager* states = CRenderStateManager::s_pRenderStateManager;
  states->SetAlphaBlend(KYV_ENABLE, false);
  states->SetZWrite(KYV_DISABLE, false);
  // Depth testing is on, but every pixel passes and none writes depth, so draw order alone decides
  // what ends on top.
  states->SetZEnable(KYV_ENABLE, false);
  states->SetZCompare(KYVCMP_ALWAYS, false);
  states->SetAlphaTest(KYV_ENABLE, false);
  states->SetCullMode(KYVCULL_NONE, false);
  // Fully transparent texels are dropped.
  states->SetAlphaRef(0, false);
  states->SetAlphaCompare(KYVCMP_GREATER, false);
  SysAssert(m_pPassCamera != nullptr, "CShellPass was constructed with a null camera!\n");
  states->SetBlendMode(BLEND_NORMAL, false);
  CGfxSys* gfx = CSystem::GetGfxDevice();
  gfx->InitConsole(gfx->m_ScreenPixelSize.x, gfx->m_ScreenPixelSize.y, m_pPassCamera);
}

void CShellPass::EndPass() {
  // The front layer: the message boxes over everything the shell drew, then the pad cursors.
  if (m_eRenderMode == RENDER_SHELL_FRONT && g_ShellHooks.m_pfnDrawFrontLayer != nullptr) {
    g_ShellHooks.m_pfnDrawFrontLayer();
  }
  CRenderStateManager* states = CRenderStateManager::s_pRenderStateManager;
  // Only the depth states are put back here; blending, culling and alpha test stay as the pass
  // left them.
  states->SetZEnable(KYV_ENABLE, false);
  states->SetZWrite(KYV_ENABLE, false);
  states->SetZCompare(KYVCMP_LESS, false);
  CShaderManager::m_pShaderManager->SetShader(CShaderManager::PSHADER_STANDARD, true);
  CSystem::GetGfxDevice()->EndConsole(nullptr);
}
