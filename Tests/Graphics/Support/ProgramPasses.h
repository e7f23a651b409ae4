// One frame of the program's own opaque and alpha passes (passes 1 and 2 of the render
// manager) around the test's drawing, captured as the displayed picture.
#pragma once

#include <functional>

#include "Console/VI/VI.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/KYVGfx/RenderPasses/RenderPass.h"
#include "System/KYVGfx/ShaderManager.h"
#include "System/OS/System.h"
#include "Tests/Console/GX/GXTestSupport.h"

// draw(alpha) runs inside each pass.
inline gxtest::Picture gCaptureProgramPasses(const std::function<void(bool)>& draw) {
  CGfxSys* gfx = CSystem::GetGfxDevice();
  CRenderManager* manager = CRenderManager::s_pRenderManager;
  return gxtest::CaptureScreenshot([&] {
    gfx->ViewportsConfig(true, true);
    for (bool alpha : {false, true}) {
      CRenderPass* pass = manager->m_pPassList[alpha ? 2 : 1];
      gfx->SetRenderMode(pass->m_eRenderMode);
      gfx->SetCurrentCamera(pass->m_pPassCamera);
      pass->BeginPass();
      CShaderManager::m_pShaderManager->SetShader(CShaderManager::PSHADER_STANDARD, true);
      draw(alpha);
      pass->EndPass();
    }
    VIFlush();
    gfx->Show(false);
  });
}
