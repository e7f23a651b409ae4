// UV animation: the transform of each type and how its offsets advance and wrap.
#include <gtest/gtest.h>

#include <cmath>

#include "System/KYVGfx/UVAnim.h"

namespace {

// Steps CUVAnim by hand and checks the two things an Update does: it writes the transform from the
// current offsets or angle, and then advances them for the next call. The transform therefore lags
// one step behind, which is why several tests update twice before they look at it. The type value
// selects the motion, and a type that Update does not know leaves the identity.
const u32 kScroll = 0x6DF1EECB;
const u32 kSlowScroll = 0x0D36672E;
const u32 kCrowd = 0x2A43EDCC;
const u32 kRotation = 0x2AABC7A1;

CUVAnim Anim(u32 type, f32 hSpeed, f32 vSpeed) {
  CUVAnim anim;
  anim.m_Type = type;
  anim.m_HSpeed = hSpeed;
  anim.m_VSpeed = vSpeed;
  return anim;
}

// (u, v) through the transposed texture matrix: columns hold the rows of the processor's 2 x 4.
void Apply(const CMtx4x4f& m, f32 u, f32 v, f32& outU, f32& outV) {
  // The translation is in column 3 of each row, and mTrans, the fourth row, takes no part.
  outU = m.Element(0, 0) * u + m.Element(0, 1) * v + m.Element(0, 3);
  outV = m.Element(1, 0) * u + m.Element(1, 1) * v + m.Element(1, 3);
}

TEST(UVAnim, ScrollsTranslateByTheOffsetBeforeTheStep) {
  // The first type moves by the full speeds and the second by a hundredth of them: 0.5 gives
  // 0.005. The third leaves u alone and moves v by -0.125. The last two ignore the speeds of 0.3
  // and move v by 0.08 and 0.16.
  const struct {
    u32 type;
    f32 hSpeed, vSpeed;
    f32 u1, v1;  // offsets after one update
  } cases[] = {
      {kScroll, 0.25f, -0.5f, 0.25f, -0.5f},
      {kSlowScroll, 0.5f, 2.0f, 0.005f, 0.02f},
      {0x8025EB7E, 0.3f, 0.125f, 0.0f, -0.125f},
      {0x07BEF968, 0.3f, 0.3f, 0.0f, 0.08f},
      {0xD3A9504C, 0.3f, 0.3f, 0.0f, 0.16f},
  };
  for (const auto& c : cases) {
    CUVAnim anim = Anim(c.type, c.hSpeed, c.vSpeed);
    // A third offset that no step changes shows that it is carried into the transform as well.
    anim.m_Pos.mAxis[2] = 0.75f;
    anim.Update();
    // The first transform is still unshifted, although the offsets have already moved.
    EXPECT_EQ(anim.m_Transform.Element(0, 3), 0.0f) << std::hex << c.type;
    EXPECT_FLOAT_EQ(anim.m_Pos.mAxis[0], c.u1) << std::hex << c.type;
    EXPECT_FLOAT_EQ(anim.m_Pos.mAxis[1], c.v1) << std::hex << c.type;
    anim.Update();
    // The translation sits in the fourth column: (u, v, z) of before the second step.
    EXPECT_FLOAT_EQ(anim.m_Transform.Element(0, 3), c.u1) << std::hex << c.type;
    EXPECT_FLOAT_EQ(anim.m_Transform.Element(1, 3), c.v1) << std::hex << c.type;
    EXPECT_FLOAT_EQ(anim.m_Transform.Element(2, 3), 0.75f) << std::hex << c.type;
    EXPECT_EQ(anim.m_Transform.mTrans.mAxis[0], 0.0f) << std::hex << c.type;
  }
}

TEST(UVAnim, OffsetsWrapInTheSameUpdate) {
  CUVAnim anim = Anim(kScroll, 0.5f, -0.5f);
  anim.Update();
  anim.Update();
  EXPECT_EQ(anim.m_Pos.mAxis[0], 0.0f) << "1.0 wraps to 0.0";
  EXPECT_EQ(anim.m_Pos.mAxis[1], 0.0f) << "-1.0 wraps to 0.0";
  // The next two steps reach 0.75 and then 1.5, which wraps to 0.5: the whole unit is taken off
  // and the remainder kept, not reset to zero.
  anim.m_HSpeed = 0.75f;
  anim.Update();
  anim.Update();
  EXPECT_FLOAT_EQ(anim.m_Pos.mAxis[0], 0.5f);
}

TEST(UVAnim, TheCrowdSheetFlipsOnTheTenthUpdate) {
  CUVAnim anim = Anim(kCrowd, 0.0f, 0.0f);
  // A u offset that this type does not use; the update that flips the sheet is expected to clear
  // it.
  anim.m_Pos.mAxis[0] = 0.3f;
  for (int i = 1; i <= 9; ++i) {
    anim.Update();
    ASSERT_EQ(anim.m_Pos.mAxis[1], 0.0f) << "update " << i;
  }
  anim.Update();
  EXPECT_EQ(anim.m_Pos.mAxis[1], 0.5f);
  EXPECT_EQ(anim.m_Pos.mAxis[0], 0.0f);
  // The counter falls back to about zero with the flip. The tolerance allows for 0.1 having no
  // exact binary form, so that ten steps do not add up to exactly 1.
  EXPECT_NEAR(anim.m_CrowdFreq, 0.0f, 1e-6f);
}

TEST(UVAnim, RotationTurnsAboutTheTextureCentreByTwiceTheAngle) {
  CUVAnim anim = Anim(kRotation, 0.0f, 0.0f);
  // An angle of an eighth of a turn must rotate the picture by a quarter, since the transform uses
  // twice the angle.
  anim.m_Angle = 3.1415927f / 4.0f;
  anim.m_ASpeed = 0.1f;
  anim.Update();
  f32 u = 0.0f, v = 0.0f;
  Apply(anim.m_Transform, 0.5f, 0.5f, u, v);
  EXPECT_NEAR(u, 0.5f, 1e-5f);
  EXPECT_NEAR(v, 0.5f, 1e-5f);
  // A quarter turn: (1, 0.5) is half a unit from the centre and ends on the centre's column.
  Apply(anim.m_Transform, 1.0f, 0.5f, u, v);
  EXPECT_NEAR(u, 0.5f, 1e-5f);
  // The point may end above or below the centre; the absolute value accepts either direction of
  // rotation.
  EXPECT_NEAR(std::fabs(v - 0.5f), 0.5f, 1e-5f);
  // The angle advances by m_ASpeed after the transform is written, so the quarter turn above does
  // not include the 0.1.
  EXPECT_FLOAT_EQ(anim.m_Angle, 3.1415927f / 4.0f + 0.1f);
}

TEST(UVAnim, UnknownTypesAndTheCameraTypeKeepTheIdentity) {
  for (u32 type : {0u, 0x12345678u, 0xD20E2A78u}) {
    CUVAnim anim = Anim(type, 0.5f, 0.5f);
    // Stale values are put in first, so the zeros below prove that Update writes the identity and
    // does not merely leave an untouched matrix.
    anim.m_Transform.mTrans = CVec4f(9.0f, 9.0f, 9.0f, 1.0f);
    anim.Update();
    EXPECT_EQ(anim.m_Transform.mTrans.mAxis[0], 0.0f) << std::hex << type;
    EXPECT_EQ(anim.m_Transform.Element(0, 3), 0.0f) << std::hex << type;
    EXPECT_EQ(anim.m_Pos.mAxis[0], 0.0f) << std::hex << type;
    EXPECT_EQ(anim.m_pTexture, nullptr) << "no graphics system: no camera picture";
  }
}

TEST(UVAnim, ResetKeepsTheTransform) {
  CUVAnim anim = Anim(kScroll, 0.5f, 0.0f);
  // A value other than the default, so that the 0.1 after Reset must come from Reset.
  anim.m_CrowdFreqStep = 0.7f;
  anim.m_Pos.mAxis[0] = 0.25f;
  anim.Update();
  anim.Reset();
  // Update wrote the offset of 0.25 into the transform before stepping, and Reset clears type and
  // speeds around it. Drawing can go on with the last transform.
  EXPECT_FLOAT_EQ(anim.m_Transform.Element(0, 3), 0.25f);
  EXPECT_EQ(anim.m_Type, 0u);
  EXPECT_EQ(anim.m_HSpeed, 0.0f);
  EXPECT_FLOAT_EQ(anim.m_CrowdFreqStep, 0.1f);
}

}  // namespace
