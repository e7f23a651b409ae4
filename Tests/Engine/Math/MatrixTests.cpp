/*
 * Checks the 4x4 matrix against matrices written out by hand, against its own other operations and
 * against quaternions. Vectors are rows multiplied from the left, so translation sits in row 3 and
 * in a product a * b the effect of a comes first. The setters change the matrix they are called on
 * and return it, which lets a case be built in one expression. Results that floats can hold
 * exactly are compared exactly, and those that go through sines or general division get a
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Math/Mtx4x4f.h"
#include "Math/Quat.h"

namespace {

// Sine and cosine of this angle are clearly different and both positive, so swapped terms or a
// wrong sign show up in the results.
const f32 kTheta = 0.7f;

// Takes the sixteen values row by row: k / 4 is the row and k % 4 the column, so e[6] becomes
// element (1, 2).
CMtx4x4f FromRows(const f32 (&e)[16]) {
  CMtx4x4f m;
  for (int k = 0; k < 16; ++k) {
    m.Element(k / 4, k % 4) = e[k];
  }
  return m;
}

void ExpectNear(const CMtx4x4f& actual, const CMtx4x4f& expected, f32 tolerance) {
  for (int k = 0; k < 16; ++k) {
    EXPECT_NEAR(actual.Element(k / 4, k % 4), expected.Element(k / 4, k % 4), tolerance) << "m[" << k << "]";
  }
}

// Compares without tolerance, though 0 and -0 count as equal. Use it only where each step is exact
// in floats or both sides run the same computation.
void ExpectEqual(const CMtx4x4f& actual, const CMtx4x4f& expected) {
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(actual.Element(k / 4, k % 4), expected.Element(k / 4, k % 4)) << "m[" << k << "]";
  }
}

void ExpectVecNear(const CVec3f& v, const CVec3f& expected) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(v.mAxis[i], expected.mAxis[i], 1e-6f) << "axis " << i;
  }
}

// Each value is written through one view and read through the other: mTrans is row 3, mUp row 1
// and mAt row 2.
TEST(Mtx4x4f, RowsAndElementsAreOneStorage) {
  CMtx4x4f m;
  m.mTrans = CVec4f(5.0f, 6.0f, 7.0f, 8.0f);
  m.Element(1, 2) = 9.0f;
  EXPECT_EQ(m.Element(3, 0), 5.0f);
  EXPECT_EQ(m.Element(3, 3), 8.0f);
  EXPECT_EQ(m.mUp.mAxis[2], 9.0f);
  EXPECT_EQ(&m.Row(2), &m.mAt);
  ExpectEqual(CMtx4x4f().SetScale(2.0f, 3.0f, 4.0f),
              FromRows({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}));
}

// Every rotation turns the named axis by the right-hand rule for row vectors.
TEST(Mtx4x4f, RotationConventions) {
  const f32 c = std::cos(kTheta);
  const f32 s = std::sin(kTheta);
  struct Case {
    const char* name;
    CMtx4x4f m;
    CVec3f in, out;
  };
  const Case cases[] = {
      {"SetRotateY", CMtx4x4f().SetRotateY(kTheta), g_vAt, {s, 0, c}},
      {"PostRotateY", CMtx4x4f().PostRotateY(kTheta), g_vAt, {s, 0, c}},
      {"PostRotateX", CMtx4x4f().PostRotateX(kTheta), g_vUp, {0, c, s}},
      {"PostRotateZ", CMtx4x4f().PostRotateZ(kTheta), g_vRight, {c, s, 0}},
      {"SetRotation Y", CMtx4x4f().SetRotation(g_vUp, kTheta), g_vAt, {s, 0, c}},
      {"SetRotation X", CMtx4x4f().SetRotation(g_vRight, kTheta), g_vUp, {0, c, s}},
      {"SetRotation Z", CMtx4x4f().SetRotation(g_vAt, kTheta), g_vRight, {c, s, 0}},
      {"SetFromAngles X", CMtx4x4f().SetFromAngles(kTheta, 0, 0), g_vUp, {0, c, s}},
      {"SetFromAngles Z", CMtx4x4f().SetFromAngles(0, 0, kTheta), g_vRight, {c, s, 0}},
      // X first: (0, 1, 0) goes to (0, 0, 1), then Y takes it to (1, 0, 0).
      {"SetFromAngles X then Y", CMtx4x4f().SetFromAngles(1.5707964f, 1.5707964f, 0), g_vUp, {1, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Rotating a unit axis picks out one row of the matrix, so each case checks the row that
    // belongs to its input. For example, (0, 0, 1) about Y gives (s, 0, c).
    ExpectVecNear(k.m.RotateVector(k.in), k.out);
    EXPECT_EQ(k.m.mTrans.mAxis[3], 1.0f);
  }
}

TEST(Mtx4x4f, SetFromAnglesOfTinyAnglesIsExactIdentity) {
  // Filling the matrix with 2 first shows that SetFromAngles writes all sixteen elements,
  // including the fourth column and row 3.
  CMtx4x4f m = FromRows({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
  ExpectEqual(m.SetFromAngles(0, 0, 0), CMtx4x4f());
  // The sine of 1e-7 is not zero in a float, so an exact identity means that angles this small are
  // treated as zero.
  ExpectEqual(m.SetFromAngles(1e-7f, 0, 0), CMtx4x4f());
  ExpectEqual(m.SetFromAngles(0, kTheta, 0), CMtx4x4f().SetRotateY(kTheta));
}

TEST(Mtx4x4f, MultiplicationOrder) {
  // Both factors have a translation and an uneven upper part, so the two orders give different
  // results. Row 3 of a * b is 3 times row 0 of b plus row 3 of b: (0, 3, 0, 0) + (0, 0, 5, 1) =
  // (0, 3, 5, 1).
  const CMtx4x4f a = FromRows({1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0, 1});
  const CMtx4x4f b = FromRows({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 0, 5, 1});
  // a * b and b * a.
  const CMtx4x4f ab = FromRows({2, 1, 0, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0, 3, 5, 1});
  const CMtx4x4f ba = FromRows({0, 1, 0, 0, 1, 2, 0, 0, 0, 0, 2, 0, 3, 0, 5, 1});
  ExpectEqual(CMtx4x4f(a).PostMultiply(b), ab);
  ExpectEqual(CMtx4x4f(a).PreMultiply(b), ba);
  // The argument is the matrix being changed, so the product must not read elements it has already
  // overwritten.
  CMtx4x4f self = a;
  ExpectEqual(self.PostMultiply(self), CMtx4x4f(a).PostMultiply(CMtx4x4f(a)));
}

TEST(Mtx4x4f, TransformVectorAddsTranslationOnly) {
  CMtx4x4f m;
  m.SetRotateY(kTheta);
  // The 7 in the last place must not affect the result either; only the first three values are
  // added.
  m.mTrans = CVec4f(1.0f, 2.0f, 3.0f, 7.0f);
  m.Element(0, 3) = 9.0f;  // the fourth column is not used
  const CVec3f p(0.5f, -1.0f, 2.0f);
  const CVec3f rotated = m.RotateVector(p);
  ExpectVecNear(m.TransformVector(p), rotated + CVec3f(1.0f, 2.0f, 3.0f));
  ExpectVecNear(rotated, CVec3f(0.5f * std::cos(kTheta) + 2.0f * std::sin(kTheta), -1.0f,
                                -0.5f * std::sin(kTheta) + 2.0f * std::cos(kTheta)));
}

TEST(Mtx4x4f, InvertKnownMatrices) {
  struct Case {
    const char* name;
    CMtx4x4f m, inverse;
  };
  // These inverses have exact float results. For scale 2 the determinant is 8, and 4 / 8 gives 0.5
  // without rounding.
  const Case cases[] = {
      {"translation", FromRows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, -4, 5.5f, 1}),
       FromRows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -3, 4, -5.5f, 1})},
      {"uniform scale 2", CMtx4x4f().SetScale(2, 2, 2), CMtx4x4f().SetScale(0.5f, 0.5f, 0.5f)},
      // Determinant exactly 1: the adjugate is the inverse.
      {"shear", FromRows({1, 2, 0, 0, 0, 1, 0, 0, 0, 3, 1, 0, 0, 0, 0, 1}),
       FromRows({1, -2, 0, 0, 0, 1, 0, 0, 0, -3, 1, 0, 0, 0, 0, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMtx4x4f inverse;
    ExpectEqual(inverse.Invert(c.m), c.inverse);
    EXPECT_EQ(inverse.Element(3, 3), 1.0f);
  }
}

TEST(Mtx4x4f, InvertGeneralMatrixAndAdjointInPlace) {
  CMtx4x4f m;
  m.SetFromAngles(0.3f, -1.1f, 2.0f);
  m.PostMultiply(CMtx4x4f().SetScale(1.5f, 0.5f, 3.0f));
  m.mTrans = CVec4f(4.0f, -2.0f, 8.0f, 1.0f);
  // A value in the fourth column means the matrix is no longer just a linear part plus a
  // translation, so the inverse has to use all sixteen elements.
  m.Element(1, 3) = 0.25f;
  CMtx4x4f inverse;
  inverse.Invert(m);
  ExpectNear(CMtx4x4f(m).PostMultiply(inverse), CMtx4x4f(), 1e-5f);
  ExpectNear(CMtx4x4f(inverse).PostMultiply(m), CMtx4x4f(), 1e-5f);

  CMtx4x4f adjugate;
  adjugate.Adjoint(m);
  CMtx4x4f inPlace = m;
  // Source and destination are the same object here, so the result matches only if the inputs are
  // read before they are overwritten.
  ExpectEqual(inPlace.Adjoint(inPlace), adjugate);
}

TEST(Mtx4x4f, SetRotationFromZeroQuatKeepsRowThree) {
  // The 4s in the fourth column must become 0 while row 3 stays, which shows exactly which
  // elements the call writes. A zero quaternion gives no rotation instead of a division by zero.
  CMtx4x4f m = FromRows({5, 5, 5, 4, 5, 5, 5, 4, 5, 5, 5, 4, 6, 7, 8, 9});
  m.SetRotationFromQuat(CQuat(0, 0, 0, 0));
  ExpectEqual(m, FromRows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 6, 7, 8, 9}));
}

TEST(Mtx4x4f, SetRotationFromQuatIsSetRotationByMinusAngle) {
  struct Case {
    CVec3f axis;
    f32 angle;
  };
  // Gives the diagonal axis unit length, since 3 * r * r = 1.
  const f32 r = 1.0f / std::sqrt(3.0f);
  const Case cases[] = {{g_vRight, kTheta}, {g_vUp, -2.0f}, {g_vAt, 3.0f}, {{r, r, r}, 1.2f}};
  for (const Case& c : cases) {
    const f32 s = std::sin(c.angle / 2);
    CMtx4x4f fromQuat;
    fromQuat.mTrans = CVec4f(1, 2, 3, 4);
    fromQuat.SetRotationFromQuat(
        CQuat(c.axis.mAxis[0] * s, c.axis.mAxis[1] * s, c.axis.mAxis[2] * s, std::cos(c.angle / 2)));
    CMtx4x4f expected;
    expected.SetRotation(c.axis, -c.angle);
    // Set after SetRotation, so the comparison doesn't depend on what that call does to row 3. On
    // the quaternion side the row is set before and must survive.
    expected.mTrans = CVec4f(1, 2, 3, 4);
    ExpectNear(fromQuat, expected, 1e-6f);
  }
}

// The matrix of a product is the product of the matrices.
TEST(Mtx4x4f, QuatProductMatchesMatrixProduct) {
  // Both quaternions have length 1: 0.01 + 0.49 + 0.01 + 0.49 and 4 * 0.25.
  const CQuat a(0.1f, 0.7f, -0.1f, 0.7f);
  const CQuat b(-0.5f, 0.5f, 0.5f, 0.5f);
  CMtx4x4f product;
  product.SetRotationFromQuat(a * b);
  CMtx4x4f ma;
  ma.SetRotationFromQuat(a);
  CMtx4x4f mb;
  mb.SetRotationFromQuat(b);
  ExpectNear(product, ma.PostMultiply(mb), 1e-6f);
}

}  // namespace
