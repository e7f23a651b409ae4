// 4 x 4 float matrix for row vectors: a point p maps to p * M, the translation
// is row 3 (mTrans) and, for a rigid transform, rows 0 to 2 are the images of
// the x, y and z axes. Rotations follow the right-hand rule.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"
#include "Math/Vec4f.h"

class CQuat;

class CMtx4x4f {
 public:
  // The identity.
  CMtx4x4f();

  // Element (row, col); element k of the flat storage is (k / 4, k % 4).
  f32& Element(int row, int col) { return Row(row).mAxis[col]; }
  f32 Element(int row, int col) const { return Row(row).mAxis[col]; }
  CVec4f& Row(int row) { return row == 0 ? mRight : row == 1 ? mUp : row == 2 ? mAt : mTrans; }
  const CVec4f& Row(int row) const {
    return row == 0 ? mRight : row == 1 ? mUp : row == 2 ? mAt : mTrans;
  }

  CMtx4x4f& SetIdentity();
  CMtx4x4f& SetScale(f32 x, f32 y, f32 z);
  // Rotation about a unit axis; translation row (0, 0, 0, 1).
  CMtx4x4f& SetRotation(const CVec3f& axis, f32 angle);
  CMtx4x4f& SetRotateY(f32 angle);
  // this = this * R, R the rotation about that axis.
  CMtx4x4f& PostRotateX(f32 angle);
  CMtx4x4f& PostRotateY(f32 angle);
  CMtx4x4f& PostRotateZ(f32 angle);
  // Turns about X, then Y, then Z; the identity when all three are below 1e-6.
  CMtx4x4f& SetFromAngles(f32 x, f32 y, f32 z);
  // Sets the upper 3 x 3 part and elements 3, 7, 11 only.
  CMtx4x4f& SetRotationFromQuat(const CQuat& q);
  // this = this * m.
  CMtx4x4f& PostMultiply(const CMtx4x4f& m);
  // this = m * this.
  CMtx4x4f& PreMultiply(const CMtx4x4f& m);
  // this = the adjugate of m; m may be this matrix.
  CMtx4x4f& Adjoint(const CMtx4x4f& m);
  // this = the inverse of m (adjugate over determinant).
  CMtx4x4f& Invert(const CMtx4x4f& m);

  // v times the upper 3 x 3 part.
  CVec3f RotateVector(const CVec3f& v) const;
  // RotateVector(v) plus the translation; no projective divide.
  CVec3f TransformVector(const CVec3f& v) const;

  CVec4f mRight;
  CVec4f mUp;
  CVec4f mAt;
  CVec4f mTrans;
};
