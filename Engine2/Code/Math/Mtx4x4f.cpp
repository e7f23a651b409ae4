/*
 * Builds, combines and inverts 4 x 4 matrices that act on row vectors. Because a vector stands on
 * the left, a matrix multiplied on the right takes effect after those already in the product, and
 * the Post methods rely on this to chain turns. Products and adjugates are worked out from data
 * that the result cannot overwrite, so an argument may be the matrix being changed. Inversion goes
 * through the adjugate, which is built from 3 x 3 minors.
 */
#include "Math/Mtx4x4f.h"

#include <cmath>

#include "Math/Quat.h"
#include "System/Core/SysAssert.h"

namespace {

// Product a * b of two matrices held apart from the result.
CMtx4x4f Product(const CMtx4x4f& a, const CMtx4x4f& b) {
  CMtx4x4f result;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      result.Element(row, col) = a.Element(row, 0) * b.Element(0, col) +
                                 a.Element(row, 1) * b.Element(1, col) +
                                 a.Element(row, 2) * b.Element(2, col) +
                                 a.Element(row, 3) * b.Element(3, col);
    }
  }
  return result;
}

// Upper 3 x 3 rows given, fourth row and column those of the identity.
CMtx4x4f Rotation3x3(f32 m00, f32 m01, f32 m02, f32 m10, f32 m11, f32 m12, f32 m20, f32 m21,
                     f32 m22) {
  // Row 3 is left as the constructor made it, (0, 0, 0, 1).
  CMtx4x4f result;
  result.mRight = CVec4f(m00, m01, m02, 0.0f);
  result.mUp = CVec4f(m10, m11, m12, 0.0f);
  result.mAt = CVec4f(m20, m21, m22, 0.0f);
  return result;
}

// Determinant of m without row skipRow and column skipCol.
f32 Minor(const CMtx4x4f& m, int skipRow, int skipCol) {
  f32 e[3][3];
  // r and c advance over kept rows and columns alone: with skipRow 1, rows 0, 2 and 3 land in
  // e[0], e[1] and e[2].
  for (int row = 0, r = 0; row < 4; ++row) {
    if (row == skipRow) {
      continue;
    }
    for (int col = 0, c = 0; col < 4; ++col) {
      if (col != skipCol) {
        e[r][c++] = m.Element(row, col);
      }
    }
    ++r;
  }
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
         e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

}  // namespace

CMtx4x4f::CMtx4x4f()
    : mRight(1.0f, 0.0f, 0.0f, 0.0f),
      mUp(0.0f, 1.0f, 0.0f, 0.0f),
      mAt(0.0f, 0.0f, 1.0f, 0.0f),
      mTrans(0.0f, 0.0f, 0.0f, 1.0f) {}

CMtx4x4f& CMtx4x4f::SetIdentity() {
  *this = CMtx4x4f();
  return *this;
}

// All four rows are replaced, so an earlier rotation or translation is lost.
CMtx4x4f& CMtx4x4f::SetScale(f32 x, f32 y, f32 z) {
  mRight = CVec4f(x, 0.0f, 0.0f, 0.0f);
  mUp = CVec4f(0.0f, y, 0.0f, 0.0f);
  mAt = CVec4f(0.0f, 0.0f, z, 0.0f);
  mTrans = CVec4f(0.0f, 0.0f, 0.0f, 1.0f);
  return *this;
}

CMtx4x4f& CMtx4x4f::SetRotation(const CVec3f& axis, f32 angle) {
  const f32 x = axis.mAxis[0];
  const f32 y = axis.mAxis[1];
  const f32 z = axis.mAxis[2];
  // The squared length is compared with 1, which needs no square root; axis (1, 1, 0) gives 2 and
  // is reported.
  if (std::fabs(x * x + y * y + z * z - 1.0f) >= 1e-6f) {
    SysMessage("CMtx4x4f: Vector is not normal!\n");
  }
  const f32 c = std::cos(angle);
  const f32 s = std::sin(angle);
  // A quarter turn about (0, 0, 1) has c = 0, s = 1 and t = 1, so row 0 becomes (0, 1, 0): the x
  // axis goes to y.
  const f32 t = 1.0f - c;
  *this = Rotation3x3(c + x * x * t, x * y * t + z * s, x * z * t - y * s,
                      x * y * t - z * s, c + y * y * t, y * z * t + x * s,
                      x * z * t + y * s, y * z * t - x * s, c + z * z * t);
  return *this;
}

CMtx4x4f& CMtx4x4f::SetRotateY(f32 angle) {
  const f32 c = std::cos(angle);
  const f32 s = std::sin(angle);
  *this = Rotation3x3(c, 0.0f, -s, 0.0f, 1.0f, 0.0f, s, 0.0f, c);
  return *this;
}

// Row 3 is multiplied too, so the translation turns with the axes: a quarter turn takes a
// translation of (0, 1, 0) to (0, 0, 1).
CMtx4x4f& CMtx4x4f::PostRotateX(f32 angle) {
  const f32 c = std::cos(angle);
  const f32 s = std::sin(angle);
  return PostMultiply(Rotation3x3(1.0f, 0.0f, 0.0f, 0.0f, c, s, 0.0f, -s, c));
}

CMtx4x4f& CMtx4x4f::PostRotateY(f32 angle) {
  const f32 c = std::cos(angle);
  const f32 s = std::sin(angle);
  return PostMultiply(Rotation3x3(c, 0.0f, -s, 0.0f, 1.0f, 0.0f, s, 0.0f, c));
}

CMtx4x4f& CMtx4x4f::PostRotateZ(f32 angle) {
  const f32 c = std::cos(angle);
  const f32 s = std::sin(angle);
  return PostMultiply(Rotation3x3(c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f));
}

CMtx4x4f& CMtx4x4f::SetFromAngles(f32 x, f32 y, f32 z) {
  SetIdentity();
  if (std::fabs(x) < 1e-6f && std::fabs(y) < 1e-6f && std::fabs(z) < 1e-6f) {
    return *this;
  }
  // The order matters: p * X * Y * Z meets the X turn first, and turns about different axes do not
  // commute in general.
  PostRotateX(x);
  PostRotateY(y);
  return PostRotateZ(z);
}

CMtx4x4f& CMtx4x4f::SetRotationFromQuat(const CQuat& q) {
  const f32 x = q.m_Vector.mAxis[0];
  const f32 y = q.m_Vector.mAxis[1];
  const f32 z = q.m_Vector.mAxis[2];
  const f32 w = q.m_Scalar;
  const f32 n = x * x + y * y + z * z + w * w;
  // Dividing by the squared length lets a quaternion of another length give the same rotation: (0,
  // 0, 0, 2) has n = 4 and k = 0.5. Near zero length, k = 0 avoids the division and leaves the
  // identity in the 3 x 3 part.
  const f32 k = n >= 1e-6f ? 2.0f / n : 0.0f;
  mRight = CVec4f(1.0f - k * (y * y + z * z), k * (x * y - z * w), k * (x * z + y * w), 0.0f);
  mUp = CVec4f(k * (x * y + z * w), 1.0f - k * (x * x + z * z), k * (y * z - x * w), 0.0f);
  mAt = CVec4f(k * (x * z - y * w), k * (y * z + x * w), 1.0f - k * (x * x + y * y), 0.0f);
  return *this;
}

CMtx4x4f& CMtx4x4f::PostMultiply(const CMtx4x4f& m) {
  *this = Product(*this, m);
  return *this;
}

CMtx4x4f& CMtx4x4f::PreMultiply(const CMtx4x4f& m) {
  *this = Product(m, *this);
  return *this;
}

CMtx4x4f& CMtx4x4f::Adjoint(const CMtx4x4f& m) {
  // The copy keeps later minors correct when m is this matrix, whose elements are overwritten in
  // the loop.
  const CMtx4x4f source = m;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      const f32 minor = Minor(source, row, col);
      // Writing to (col, row) transposes the cofactors. The sign alternates like a chessboard, so
      // the minor of (0, 1) is negated.
      Element(col, row) = ((row + col) & 1) != 0 ? -minor : minor;
    }
  }
  return *this;
}

CMtx4x4f& CMtx4x4f::Invert(const CMtx4x4f& m) {
  // A local adjugate leaves m intact until its first row has been used for the determinant, even
  // when m is this matrix.
  CMtx4x4f adjugate;
  adjugate.Adjoint(m);
  // Expansion along the first row: the cofactors of row 0 are column 0 of the adjugate.
  const f32 det = m.Element(0, 0) * adjugate.Element(0, 0) + m.Element(0, 1) * adjugate.Element(1, 0) +
                  m.Element(0, 2) * adjugate.Element(2, 0) + m.Element(0, 3) * adjugate.Element(3, 0);
  *this = adjugate;
  if (std::fabs(det) < 1e-6f) {
    SysWarning("CMtx4x4f::Invert - Matrix is not invertible!\n");
  }
  // With determinant 1, as for a rotation with translation, the adjugate is already the inverse.
  if (det == 1.0f) {
    return *this;
  }
  // A scale by 2 on three axes has determinant 8 and adjugate diagonal (4, 4, 4, 8); times 0.125
  // that is (0.5, 0.5, 0.5, 1).
  const f32 f = 1.0f / det;
  if (f == 1.0f) {
    return *this;
  }
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      Element(row, col) *= f;
    }
  }
  return *this;
}

// Row 3 is not read, so directions can be turned without being moved.
CVec3f CMtx4x4f::RotateVector(const CVec3f& v) const {
  const f32 x = v.mAxis[0];
  const f32 y = v.mAxis[1];
  const f32 z = v.mAxis[2];
  return CVec3f(x * mRight.mAxis[0] + y * mUp.mAxis[0] + z * mAt.mAxis[0],
                x * mRight.mAxis[1] + y * mUp.mAxis[1] + z * mAt.mAxis[1],
                x * mRight.mAxis[2] + y * mUp.mAxis[2] + z * mAt.mAxis[2]);
}

CVec3f CMtx4x4f::TransformVector(const CVec3f& v) const {
  return RotateVector(v) + CVec3f(mTrans.mAxis[0], mTrans.mAxis[1], mTrans.mAxis[2]);
}
