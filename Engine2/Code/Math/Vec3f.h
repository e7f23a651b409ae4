// Three-component float vector, the engine's unit axes and the vector helpers
// shared by the geometry code.
#pragma once

#include "Console/Types.h"

class CVec3f {
 public:
  constexpr CVec3f() : mAxis{0.0f, 0.0f, 0.0f} {}
  constexpr CVec3f(f32 x, f32 y, f32 z) : mAxis{x, y, z} {}

  CVec3f operator+(const CVec3f& v) const {
    return CVec3f(mAxis[0] + v.mAxis[0], mAxis[1] + v.mAxis[1], mAxis[2] + v.mAxis[2]);
  }
  CVec3f operator-(const CVec3f& v) const {
    return CVec3f(mAxis[0] - v.mAxis[0], mAxis[1] - v.mAxis[1], mAxis[2] - v.mAxis[2]);
  }
  CVec3f operator-() const { return CVec3f(-mAxis[0], -mAxis[1], -mAxis[2]); }
  CVec3f GetNegate() const { return -*this; }
  CVec3f operator*(f32 s) const { return CVec3f(mAxis[0] * s, mAxis[1] * s, mAxis[2] * s); }
  // Componentwise product.
  CVec3f operator*(const CVec3f& v) const {
    return CVec3f(mAxis[0] * v.mAxis[0], mAxis[1] * v.mAxis[1], mAxis[2] * v.mAxis[2]);
  }
  // No check for 0.
  CVec3f operator/(f32 s) const { return CVec3f(mAxis[0] / s, mAxis[1] / s, mAxis[2] / s); }

  // Signed angle in [-pi, pi] from this vector to other about axis (right-hand
  // rule), both projected onto the plane perpendicular to the axis.
  f32 GetAngleAbout(const CVec3f& other, const CVec3f& axis) const;

  f32 mAxis[3];
};

inline f32 gDot(const CVec3f& a, const CVec3f& b) {
  return a.mAxis[0] * b.mAxis[0] + a.mAxis[1] * b.mAxis[1] + a.mAxis[2] * b.mAxis[2];
}

inline CVec3f gCross(const CVec3f& a, const CVec3f& b) {
  return CVec3f(a.mAxis[1] * b.mAxis[2] - a.mAxis[2] * b.mAxis[1],
                a.mAxis[2] * b.mAxis[0] - a.mAxis[0] * b.mAxis[2],
                a.mAxis[0] * b.mAxis[1] - a.mAxis[1] * b.mAxis[0]);
}

f32 gLength(const CVec3f& v);

// v divided by its length when that length is above 1e-6, else v unchanged.
CVec3f gNormalizeIfLong(const CVec3f& v);

extern const CVec3f g_vRight;  // (1, 0, 0)
extern const CVec3f g_vUp;     // (0, 1, 0)
extern const CVec3f g_vAt;     // (0, 0, 1)
