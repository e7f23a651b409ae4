// A plane: the points p with m_vecNormal . p = m_fDistance.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"

class CPlane {
 public:
  // Normal (0, 0, 0); the distance is left unset.
  CPlane() {}

  // The plane through a, b and c; the normal points to the side from which
  // they are seen counter-clockwise.
  void Set(const CVec3f& a, const CVec3f& b, const CVec3f& c);

  CVec3f m_vecNormal;
  f32 m_fDistance;
};
