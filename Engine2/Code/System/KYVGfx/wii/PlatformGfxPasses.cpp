// The frame's render passes, in order.
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/KYVGfx/RenderPasses/Passes.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"

namespace {
const u32 kWorldFlags = RENDER_FLAG_STATIC_WORLDS | RENDER_FLAG_DEFERRED_MODELS | RENDER_FLAG_INSTANCED_OBJECTS |
                        RENDER_FLAG_BILLBOARDS;
const u32 kShellFlags = RENDER_FLAG_DEFERRED_MODELS;
}  // namespace

void CPlatformGfx::SetupRenderPasses() {
  CGfxSys* gfx = CSystem::GetGfxDevice();
  CRenderManager* manager = CRenderManager::s_pRenderManager;
  CCamera* viewport = gfx->GetCamera(0);
  CCamera* shell = gfx->GetShell3DCamera();
  CCamera* hud = gfx->GetHudCamera();

  MemPushHeap(SYSID("HeapRwGlobal"));
  manager->AddPass(new CNullPass(viewport, RENDER_CULL_STATIC, 0, "Cull Pass"));
  manager->AddPass(new COpaquePass(viewport, RENDER_PRESHELL_GEOMETRY, kWorldFlags, "Opaque Pass"));
  manager->AddPass(new CAlphaPass(viewport, RENDER_PRESHELL_GEOMETRY, kWorldFlags, "Alpha Pass"));
  manager->AddPass(new CParticlePass(viewport, RENDER_PARTICLES, 0, "Particle Pass"));
  manager->AddPass(new CNullPass(shell, RENDER_CULL_STATIC, 0, "Shell Cull Pass"));
  manager->AddPass(new COpaquePass(shell, RENDER_PRESHELL_GEOMETRY_SHELLCAM, kShellFlags, "Shell Opaque Pass"));
  manager->AddPass(new CAlphaPass(shell, RENDER_PRESHELL_GEOMETRY_SHELLCAM, kShellFlags, "Shell Alpha Pass"));
  manager->AddPass(new CParticlePass(shell, RENDER_PARTICLES_SHELL, 0, "Shell Particle Pass"));
  manager->AddPass(new CShellPass(hud, RENDER_SHELL, 0, "Shell Pass"));
  manager->AddPass(new CNullPass(shell, RENDER_CULL_STATIC, 0, "Postshell Cull Pass"));
  manager->AddPass(new COpaquePass(shell, RENDER_POSTSHELL_GEOMETRY, kShellFlags, "Postshell Opaque Pass"));
  manager->AddPass(new CAlphaPass(shell, RENDER_POSTSHELL_GEOMETRY, kShellFlags, "Postshell Alpha Pass"));
  manager->AddPass(new CShellPass(hud, RENDER_SHELL_FRONT, 0, "Front shell Pass"));
  manager->AddPass(new CHomeButtonPass(nullptr, RENDER_NONE, 0, "Home Button Pass"));
  MemPopHeap();
}
