// The render manager. Placeholder until the render passes land: one shell pass
// that draws the flow objects, then the frame is shown at the next retrace.
#pragma once

class CRenderManager {
 public:
  static CRenderManager* Instantiate();
  void RenderAll();

  static CRenderManager* s_pRenderManager;
};
