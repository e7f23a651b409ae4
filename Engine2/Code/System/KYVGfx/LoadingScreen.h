// The loading screen. Placeholder until the graphics layer lands: it counts the frames the
// file layer asks of it while reads wait.
#pragma once

#include "Console/Types.h"

class CLoadingScreen {
 public:
  // The one loading screen, built on first use.
  static CLoadingScreen* Get();

  void DrawAndRender(bool bDrawScreen);

  u32 m_uDrawAndRenderCalls = 0;
};
