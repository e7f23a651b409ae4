// The render manager: one frame as a fixed list of render passes. For each active pass it
// publishes the pass's mode, flags and camera to the graphics system, lets the pass set up,
// has the world and the flow objects draw their share of that mode, and lets the pass end;
// then every pass's frame end runs and the frame is shown.
#pragma once

#include "Console/Types.h"
#include "System/KYVGfx/RenderPasses/RenderPass.h"

class CLightsetAsset;
class CStaticWorld;
class CStaticWorldAsset;

// The backdrop world shown behind the shell, or null.
extern CStaticWorld* g_VisibleWorld;

class CRenderManager {
 public:
  static const u32 kMaxPasses = 32;

  // Creates the manager once (later calls empty it again) and sets s_pRenderManager.
  static void Initialize();

  // Appends a pass; a null pass or a 33rd stops the program.
  void AddPass(CRenderPass* pass);
  void RenderAll();
  // Sets or clears the active flag of every pass of that type.
  void ActivatePass(ePassType type) { SetPassesActive(type, true); }
  void DeactivatePass(ePassType type) { SetPassesActive(type, false); }
  void SetVisibleWorld(CStaticWorldAsset* asset);
  void SetCurrentLightset(CLightsetAsset* asset);

  static CRenderManager* s_pRenderManager;

  CRenderPass* m_pPassList[kMaxPasses];
  u16 m_NumPasses;
  bool m_bShellGeometryZClear;

 private:
  CRenderManager();
  void SetPassesActive(ePassType type, bool active);
  // Culling, flow objects, the backdrop world and the level for pass i.
  void DrawPass(u32 i);
};
