/*
 * Multiplies quaternions and interpolates along the arc between two of them. One SetSlerp derives
 * the angle and flip itself with the fast arc cosine. The other takes them from GetSlerpParams, so
 * one exact computation can serve many values of t for the same pair.
 */
#include "Math/Quat.h"

#include <cmath>

#include "Math/MathHelpers.h"
#include "System/Core/SysAssert.h"

namespace {

f32 Dot4(const CQuat& a, const CQuat& b) {
  return gDot(a.m_Vector, b.m_Vector) + a.m_Scalar * b.m_Scalar;
}

}  // namespace

CQuat CQuat::operator*(const CQuat& b) const {
  CQuat result;
  result.m_Vector = gCross(m_Vector, b.m_Vector) + m_Vector * b.m_Scalar + b.m_Vector * m_Scalar;
  result.m_Scalar = m_Scalar * b.m_Scalar - gDot(m_Vector, b.m_Vector);
  SysAssert(!std::isnan(result.m_Vector.mAxis[0]) && !std::isnan(result.m_Vector.mAxis[1]) &&
                !std::isnan(result.m_Vector.mAxis[2]) && !std::isnan(result.m_Scalar),
            "CQuat::operator* - Result is not a number!\n");
  return result;
}

void CQuat::SetSlerp(const CQuat& q1, const CQuat& q2, f32 t) {
  f32 d = Dot4(q1, q2);
  bool flip = false;
  // q and -q are the same rotation; a negative dot product means that -q2 lies on the shorter arc.
  if (d < 0.0f) {
    d = -d;
    flip = true;
  }
  // Rounding can lift the dot product of unit quaternions above 1, outside the arc cosine's
  // domain.
  if (d > 1.0f) {
    d = 1.0f;
  }
  SetSlerp(q1, q2, FastArcCos(d), flip, t);
}

void CQuat::GetSlerpParams(const CQuat& q1, const CQuat& q2, f32& theta, bool& flip) {
  f32 d = Dot4(q1, q2);
  flip = d < 0.0f;
  if (flip) {
    d = -d;
  }
  if (d > 1.0f) {
    d = 1.0f;
  }
  theta = std::acos(d);
}

void CQuat::SetSlerp(const CQuat& q1, const CQuat& q2, f32 theta, bool flip, f32 t) {
  f32 w1 = 1.0f - t;
  f32 w2 = t;
  // Below this angle the sine is too near 0 to divide by, so the linear weights stay.
  if (theta >= 1e-6f) {
    const f32 sinTheta = std::sin(theta);
    w1 = std::sin((1.0f - t) * theta) / sinTheta;
    w2 = std::sin(t * theta) / sinTheta;
  }
  if (flip) {
    w2 = -w2;
  }
  m_Vector = q1.m_Vector * w1 + q2.m_Vector * w2;
  m_Scalar = q1.m_Scalar * w1 + q2.m_Scalar * w2;
}
