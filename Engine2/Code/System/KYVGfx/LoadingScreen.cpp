#include "System/KYVGfx/LoadingScreen.h"

CLoadingScreen* CLoadingScreen::Get() {
  static CLoadingScreen s_LoadingScreen;
  return &s_LoadingScreen;
}

void CLoadingScreen::DrawAndRender(bool) { ++m_uDrawAndRenderCalls; }
