// A sphere by centre and radius.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"

class CSphere {
 public:
  CSphere() : m_fRadius(0.0f) {}
  CSphere(const CVec3f& center, f32 radius) : m_vecCenter(center), m_fRadius(radius) {}

  CVec3f m_vecCenter;
  f32 m_fRadius;
};
