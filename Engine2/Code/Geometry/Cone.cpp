#include "Geometry/Cone.h"

#include <cmath>

#include "Geometry/Sphere.h"

CCone::CCone(CVec3f origin, CVec3f direction, f32 angle)
    : m_Origin(origin), m_Direction(direction), m_Angle(angle) {
  const f32 s = std::sin(angle);
  const f32 c = std::cos(angle);
  m_OneOverSinOfAngle = s == 0.0f ? 0.0f : 1.0f / s;
  m_SinOfAngleSquared = s * s;
  m_CosOfAngleSquared = c * c;
}

bool CCone::IntersectsWith(const CSphere* sphere) const {
  const CVec3f& center = sphere->m_vecCenter;
  const f32 radius = sphere->m_fRadius;
  // Apex moved back so that the widened cone holds every sphere of this radius
  // that touches the cone.
  const CVec3f widenedApex = m_Origin - m_Direction * (radius * m_OneOverSinOfAngle);
  CVec3f d = center - widenedApex;
  f32 e = gDot(m_Direction, d);
  if (e <= 0.0f || e * e < gDot(d, d) * m_CosOfAngleSquared) {
    return false;
  }
  // Behind the apex, where the apex is the nearest point of the cone.
  d = center - m_Origin;
  e = -gDot(m_Direction, d);
  if (e > 0.0f && e * e >= gDot(d, d) * m_SinOfAngleSquared) {
    return gDot(d, d) <= radius * radius;
  }
  return true;
}
