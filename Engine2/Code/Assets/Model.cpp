#include "Assets/Model.h"

void CModel::Render(bool bAlpha) {
  if (bAlpha) {
    ++m_uAlphaRenders;
  } else {
    ++m_uOpaqueRenders;
  }
}
