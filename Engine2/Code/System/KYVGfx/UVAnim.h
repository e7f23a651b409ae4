// A texture-coordinate animation: one of the graphics system's slots, pointed to by an
// animated material stage. m_Transform is the matrix of this frame, stored transposed
// (translation in the fourth column) as the graphics processor takes texture matrices; the
// texture loads it when it is selected.
#pragma once

#include "Console/Types.h"
#include "Math/Mtx4x4f.h"
#include "Math/Vec3f.h"

class CHWImage;

class CUVAnim {
 public:
  // Identity transform, no type, no motion, crowd step 0.1, no texture.
  CUVAnim();
  // As constructed, the transform left as it is.
  void Reset();
  // This frame's transform by the type, then the advance (once per frame, when shown).
  void Update();

  CMtx4x4f m_Transform;
  u32 m_Type;    // name id of the kind of animation, 0 for none
  CVec3f m_Pos;  // scroll offset: x = u, y = v
  f32 m_Angle;   // radians
  f32 m_HSpeed;  // per frame
  f32 m_VSpeed;
  f32 m_ASpeed;
  f32 m_CrowdFreq;
  f32 m_CrowdFreqStep;
  CHWImage* m_pTexture;  // not owned
};
