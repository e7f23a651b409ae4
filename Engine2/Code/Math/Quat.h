// Quaternion (x, y, z, w) with the Hamilton product and spherical interpolation.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"

class CQuat {
 public:
  // The identity rotation (0, 0, 0, 1).
  CQuat() : m_Scalar(1.0f) {}
  CQuat(f32 x, f32 y, f32 z, f32 w) : m_Vector(x, y, z), m_Scalar(w) {}

  // this * b; a component that is not a number stops the program.
  CQuat operator*(const CQuat& b) const;

  // this = the interpolation from q1 (t = 0) to q2 (t = 1); not rescaled.
  void SetSlerp(const CQuat& q1, const CQuat& q2, f32 t);
  // The exact angle (in [0, pi/2]) and side of the interpolation between q1 and q2.
  static void GetSlerpParams(const CQuat& q1, const CQuat& q2, f32& theta, bool& flip);
  // The interpolation with parameters from GetSlerpParams.
  void SetSlerp(const CQuat& q1, const CQuat& q2, f32 theta, bool flip, f32 t);

  CVec3f m_Vector;
  f32 m_Scalar;
};
