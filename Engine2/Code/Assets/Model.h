// A model: meshes, materials, texture dictionary and skeleton drawn with one world matrix.
// Placeholder until the model reader lands: it holds the fields the graphics system reads and
// counts the draws it is asked for.
#pragma once

#include "Console/Types.h"
#include "Math/Mtx4x4f.h"

class CModel {
 public:
  // Draws the opaque meshes (false) or the translucent ones (true).
  void Render(bool bAlpha);

  CMtx4x4f m_WorldMatrix;
  u32 m_LightSetID = 0;
  u8 m_bHasOpaque = 0;
  u8 m_bHasAlpha = 0;
  u32 m_uOpaqueRenders = 0;
  u32 m_uAlphaRenders = 0;
};
