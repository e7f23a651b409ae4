// A cone by apex, unit axis and half-angle, for visibility tests.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"

class CSphere;

class CCone {
 public:
  // The direction is not rescaled.
  CCone(CVec3f origin, CVec3f direction, f32 angle);

  // True when the sphere touches the cone.
  bool IntersectsWith(const CSphere* sphere) const;

  CVec3f m_Origin;
  CVec3f m_Direction;
  f32 m_Angle;
  f32 m_OneOverSinOfAngle;
  f32 m_SinOfAngleSquared;
  f32 m_CosOfAngleSquared;
};
