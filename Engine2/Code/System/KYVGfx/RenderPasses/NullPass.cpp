/*
 * Brackets a pass with its camera's update and sets no render state; the constructor rejects a
 * null camera, so neither method checks.
 */
#include "Camera/Camera.h"
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/RenderPasses/Passes.h"

CNullPass::CNullPass(CCamera* camera, eRenderMode mode, u32 flags, const char* name)
    : CRenderPass(PASS_NULL, camera, mode, flags, name) {
  SysAssert(camera != nullptr, "CNullPass was constructed with a null camera!\n");
}

void CNullPass::BeginPass() { m_pPassCamera->BeginUpdate(); }

void CNullPass::EndPass() { m_pPassCamera->EndUpdate(); }
