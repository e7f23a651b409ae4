/*
 * Crosses two successive edges for the normal, then projects a onto it.
 */
#include "Geometry/Plane.h"

void CPlane::Set(const CVec3f& a, const CVec3f& b, const CVec3f& c) {
  m_vecNormal = gNormalizeIfLong(gCross(b - a, c - b));
  m_fDistance = gDot(m_vecNormal, a);
}
