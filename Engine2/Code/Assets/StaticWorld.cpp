#include "Assets/StaticWorld.h"

void CStaticWorld::Cull(CCamera*) { ++m_uCulls; }

void CStaticWorld::Render(bool bAlpha) {
  if (bAlpha) {
    ++m_uAlphaRenders;
  } else {
    ++m_uOpaqueRenders;
  }
}
