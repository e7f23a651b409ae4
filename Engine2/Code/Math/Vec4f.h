// Four-component float vector (x, y, z, w); one row of a CMtx4x4f.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"

class CVec4f {
 public:
  constexpr CVec4f() : mAxis{0.0f, 0.0f, 0.0f, 1.0f} {}
  constexpr CVec4f(f32 x, f32 y, f32 z, f32 w) : mAxis{x, y, z, w} {}

  // Scales x, y and z; w becomes 0.
  CVec4f operator*(f32 s) const { return CVec4f(mAxis[0] * s, mAxis[1] * s, mAxis[2] * s, 0.0f); }

  // Drops w.
  operator CVec3f() const { return CVec3f(mAxis[0], mAxis[1], mAxis[2]); }

  f32 mAxis[4];
};
