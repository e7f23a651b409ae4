#include "System/KYVGfx/RenderManager.h"

#include "Console/VI/VI.h"
#include "Flow/FlowManager.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/OS/System.h"
#include "System/Platform/HomeButtonManager.h"

CRenderManager* CRenderManager::s_pRenderManager = nullptr;

CRenderManager* CRenderManager::Instantiate() {
  if (s_pRenderManager == nullptr) {
    s_pRenderManager = new CRenderManager;
  }
  return s_pRenderManager;
}

void CRenderManager::RenderAll() {
  CGfxSys* gfx = CSystem::s_pCGfxSys;
  gfx->SetRenderMode(RENDER_SHELL);
  CFlowManager::Get().Render();
  CHomeButtonManager::Get()->RenderIcon();
  CHomeButtonManager::Get()->Render();
  gfx->SetRenderMode(RENDER_NONE);
  // Counts the frame for the host's frame limit, then shows it at the retrace.
  VIFlush();
  CPlatformGfx::EndFrame();
}
