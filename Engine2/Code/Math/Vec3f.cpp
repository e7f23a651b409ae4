/*
 * Defines the unit axes, length, guarded normalisation and a signed angle.
 */
#include "Math/Vec3f.h"

#include <cmath>

const CVec3f g_vRight(1.0f, 0.0f, 0.0f);
const CVec3f g_vUp(0.0f, 1.0f, 0.0f);
const CVec3f g_vAt(0.0f, 0.0f, 1.0f);

f32 gLength(const CVec3f& v) { return std::sqrt(gDot(v, v)); }

CVec3f gNormalizeIfLong(const CVec3f& v) {
  const f32 length = gLength(v);
  return length > 1e-6f ? v / length : v;
}

f32 CVec3f::GetAngleAbout(const CVec3f& other, const CVec3f& axis) const {
  const CVec3f n = gNormalizeIfLong(axis);
  // Subtracting the part along n leaves the projection onto the plane.
  const CVec3f a = gNormalizeIfLong(*this - n * gDot(*this, n));
  const CVec3f b = gNormalizeIfLong(other - n * gDot(other, n));
  f32 cosine = gDot(a, b);
  // Rounding can push the cosine past 1, where acos gives no number.
  if (cosine < -1.0f) {
    cosine = -1.0f;
  } else if (cosine > 1.0f) {
    cosine = 1.0f;
  }
  const f32 angle = std::acos(cosine);
  // From x to y about z, the product is 1, so the angle stays positive.
  return gDot(gCross(n, a), b) < 0.0f ? -angle : angle;
}
