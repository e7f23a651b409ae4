// The matrix builders against the processor's clip space (depth from -w at near to 0 at far)
// and the matrix operations.
#include <cmath>

#include <gtest/gtest.h>

#include "Console/MTX/MTX.h"

namespace {
// Checks the matrix library by numbers alone, without drawing. Project applies a 4x4 projection to
// chosen corner points, which must land on the edges of the clip volume; the remaining tests send
// vectors through 3x4 matrices and compare them with hand-worked results.
const f32 kPi = 3.14159265f;

struct Projected {
  f32 x, y, z;
};

// Treats the point as a column vector and divides by w. An orthographic matrix leaves w at 1; a
// perspective one makes it -z, so z must not be 0 there.
Projected Project(const Mtx44 m, f32 x, f32 y, f32 z) {
  const f32 v[4] = {x, y, z, 1.0f};
  f32 out[4];
  for (int r = 0; r < 4; ++r) {
    out[r] = m[r][0] * v[0] + m[r][1] * v[1] + m[r][2] * v[2] + m[r][3] * v[3];
  }
  return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

TEST(MTXTest, PerspectivePutsItsFrustumOnTheClipVolume) {
  Mtx44 m;
  const f32 fovY = 37.5f, aspect = 4.0f / 3.0f, nearZ = 1.0f, farZ = 1000.0f;
  C_MTXPerspective(m, fovY, aspect, nearZ, farZ);
  const f32 t = std::tan(fovY * 0.5f * kPi / 180.0f);
  const Projected nearTop = Project(m, 0.0f, t * nearZ, -nearZ);
  EXPECT_NEAR(nearTop.y, 1.0f, 1e-5f);
  EXPECT_NEAR(nearTop.z, -1.0f, 1e-5f);
  const Projected farRight = Project(m, t * aspect * farZ, 0.0f, -farZ);
  EXPECT_NEAR(farRight.x, 1.0f, 1e-4f);
  EXPECT_NEAR(farRight.z, 0.0f, 1e-5f);
  Mtx44 f;
  // The frustum is given the same edges on the near plane, so both builders must agree element by
  // element.
  C_MTXFrustum(f, t * nearZ, -t * nearZ, -t * aspect * nearZ, t * aspect * nearZ, nearZ, farZ);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(f[r][c], m[r][c], 1e-5f);
    }
  }
}

TEST(MTXTest, OrthoMapsItsBoxOntoTheClipVolume) {
  Mtx44 m;
  C_MTXOrtho(m, 228.0f, -228.0f, -304.0f, 304.0f, 0.0f, 500.0f);
  // The arguments are top, bottom, left, right, near, far; a and b are opposite corners of that
  // box. A near plane of 0 is fine here, as w does not depend on depth.
  const Projected a = Project(m, 304.0f, 228.0f, 0.0f);
  const Projected b = Project(m, -304.0f, -228.0f, -500.0f);
  EXPECT_NEAR(a.x, 1.0f, 1e-6f);
  EXPECT_NEAR(a.y, 1.0f, 1e-6f);
  EXPECT_NEAR(a.z, -1.0f, 1e-6f);
  EXPECT_NEAR(b.x, -1.0f, 1e-6f);
  EXPECT_NEAR(b.y, -1.0f, 1e-6f);
  EXPECT_NEAR(b.z, 0.0f, 1e-6f);
}

TEST(MTXTest, LookAtPutsTheTargetAheadDownMinusZ) {
  Mtx m;
  const Vec eye = {1, 2, 3}, up = {0, 1, 0}, target = {1, 2, -7};
  C_MTXLookAt(m, &eye, &up, &target);
  Vec v = target;
  // Source and destination are the same vector, so this also relies on the multiply reading its
  // input before overwriting it.
  PSMTXMultVec(m, &v, &v);
  EXPECT_NEAR(v.x, 0.0f, 1e-5f);
  EXPECT_NEAR(v.y, 0.0f, 1e-5f);
  EXPECT_NEAR(v.z, -10.0f, 1e-5f);
  // One unit right of and one unit above the target, which shows that neither axis is mirrored.
  Vec right = {2, 3, -7};
  PSMTXMultVec(m, &right, &right);
  EXPECT_NEAR(right.x, 1.0f, 1e-5f);
  EXPECT_NEAR(right.y, 1.0f, 1e-5f);
}

TEST(MTXTest, ConcatInverseAndTranspose) {
  Mtx rot, trans, scale, m;
  PSMTXRotRad(rot, 'y', 0.7f);
  PSMTXTrans(trans, 1, -2, 3);
  PSMTXScale(scale, 2, 2, 2);
  PSMTXConcat(trans, rot, m);
  PSMTXConcat(m, scale, m);  // scale first, then rotate, then move
  Vec v = {1, 0, 0};
  PSMTXMultVec(m, &v, &v);
  EXPECT_NEAR(v.x, 1.0f + 2.0f * std::cos(0.7f), 1e-5f);
  // The point (1, 0, 0) is scaled to 2, and a positive turn about y carries +x towards -z, hence
  // the minus sign.
  EXPECT_NEAR(v.z, 3.0f - 2.0f * std::sin(0.7f), 1e-5f);

  Mtx inv, product;
  ASSERT_EQ(PSMTXInverse(m, inv), 1u);
  PSMTXConcat(m, inv, product);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(product[r][c], r == c ? 1.0f : 0.0f, 1e-5f);
    }
  }
  Mtx zero = {};
  // A matrix of zeros has no inverse, which is reported by returning 0.
  EXPECT_EQ(PSMTXInverse(zero, inv), 0u);

  // Normals: the inverse transpose of a non-uniform scale divides by it.
  Mtx squash, normal;
  PSMTXScale(squash, 1, 4, 1);
  ASSERT_EQ(PSMTXInvXpose(squash, normal), 1u);
  Vec n = {0, 1, 0};
  PSMTXMultVecSR(normal, &n, &n);
  EXPECT_NEAR(n.y, 0.25f, 1e-6f);
  Mtx t;
  PSMTXTranspose(rot, t);
  // Transposing just moves elements, so the match is exact.
  EXPECT_NEAR(t[0][2], rot[2][0], 0.0f);
  EXPECT_EQ(t[0][3], 0.0f);
}
}  // namespace
