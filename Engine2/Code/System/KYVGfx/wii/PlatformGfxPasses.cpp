// The frame's render passes, in order.
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/KYVGfx/RenderPasses/Passes.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"

namespace {
// Shared by the opaque and alpha passes of the main viewport and of the picture-in-picture
// windows, so a flag changed here changes what both kinds of view are asked to draw.
const u32 kWorldFlags = RENDER_FLAG_STATIC_WORLDS | RENDER_FLAG_DEFERRED_MODELS | RENDER_FLAG_INSTANCED_OBJECTS |
                        RENDER_FLAG_BILLBOARDS;
// The shell camera's opaque and alpha passes, before and after the shell, ask for deferred models
// only.
const u32 kShellFlags = RENDER_FLAG_DEFERRED_MODELS;
}  // namespace

// Builds the pass list by handing the manager one heap-allocated pass after another. The order of
// the AddPass calls is the order of the list, so moving a call moves that pass within the frame.
void CPlatformGfx::SetupRenderPasses() {
  CGfxSys* gfx = CSystem::GetGfxDevice();
  CRenderManager* manager = CRenderManager::s_pRenderManager;
  CCamera* viewport = gfx->GetCamera(0);
  CCamera* shell = gfx->GetShell3DCamera();
  CCamera* hud = gfx->GetHudCamera();

  // Makes this heap current while the passes are created. Each push needs the matching MemPopHeap
  // at the end, so an early return added in between would leave the heap pushed.
  MemPushHeap(SYSID("HeapRwGlobal"));
  manager->AddPass(new CNullPass(viewport, RENDER_CULL_STATIC, 0, "Cull Pass"));
  manager->AddPass(new COpaquePass(viewport, RENDER_PRESHELL_GEOMETRY, kWorldFlags, "Opaque Pass"));
  manager->AddPass(new CAlphaPass(viewport, RENDER_PRESHELL_GEOMETRY, kWorldFlags, "Alpha Pass"));
  manager->AddPass(new CParticlePass(viewport, RENDER_PARTICLES, 0, "Particle Pass"));
  // The picture-in-picture windows, each drawn while its viewport is on.
  static const char* const kWindows[CGfxSys::kNumViewports][3] = {
      {},
      {"PIP 1 Cull Pass", "PIP 1 Opaque Pass", "PIP 1 Alpha Pass"},
      {"PIP 2 Cull Pass", "PIP 2 Opaque Pass", "PIP 2 Alpha Pass"},
      {"PIP 3 Cull Pass", "PIP 3 Opaque Pass", "PIP 3 Alpha Pass"},
      {"PIP 4 Cull Pass", "PIP 4 Opaque Pass", "PIP 4 Alpha Pass"}};
  // Starts at 1 because camera 0 is the main viewport, whose passes are already added. Row 0 of
  // kWindows is empty for the same reason and its null names are not read.
  for (u32 i = 1; i < CGfxSys::kNumViewports; ++i) {
    CCamera* window = &gfx->m_pCamera[i];
    manager->AddPass(new CPicInPicPass(window, kWindows[i][0]));
    manager->AddPass(new COpaquePass(window, RENDER_PRESHELL_GEOMETRY, kWorldFlags, kWindows[i][1]));
    manager->AddPass(new CAlphaPass(window, RENDER_PRESHELL_GEOMETRY, kWorldFlags, kWindows[i][2]));
  }
  // The shell camera gets two groups, one before and one after the hud camera's Shell Pass, and
  // each group begins with a cull pass of its own.
  manager->AddPass(new CNullPass(shell, RENDER_CULL_STATIC, 0, "Shell Cull Pass"));
  manager->AddPass(new COpaquePass(shell, RENDER_PRESHELL_GEOMETRY_SHELLCAM, kShellFlags, "Shell Opaque Pass"));
  manager->AddPass(new CAlphaPass(shell, RENDER_PRESHELL_GEOMETRY_SHELLCAM, kShellFlags, "Shell Alpha Pass"));
  manager->AddPass(new CParticlePass(shell, RENDER_PARTICLES_SHELL, 0, "Shell Particle Pass"));
  manager->AddPass(new CShellPass(hud, RENDER_SHELL, 0, "Shell Pass"));
  manager->AddPass(new CNullPass(shell, RENDER_CULL_STATIC, 0, "Postshell Cull Pass"));
  manager->AddPass(new COpaquePass(shell, RENDER_POSTSHELL_GEOMETRY, kShellFlags, "Postshell Opaque Pass"));
  manager->AddPass(new CAlphaPass(shell, RENDER_POSTSHELL_GEOMETRY, kShellFlags, "Postshell Alpha Pass"));
  manager->AddPass(new CShellPass(hud, RENDER_SHELL_FRONT, 0, "Front shell Pass"));
  // The one pass without a camera. It is added last, after the front shell.
  manager->AddPass(new CHomeButtonPass(nullptr, RENDER_NONE, 0, "Home Button Pass"));
  MemPopHeap();
}
