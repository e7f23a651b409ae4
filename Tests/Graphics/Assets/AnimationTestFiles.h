// Animations for the tests: sources of keyframes and bones written by the animation writers and
// loaded back through CAnimPacker from the test's disc.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Assets/AnimPacker.h"
#include "Assets/Animation.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"
#include "Tools/AssetWriter/AnimPackWriter.h"
#include "Tools/AssetWriter/AnimationWriter.h"

namespace asset_test {
inline SBoneTransformUnpacked Bone(const CVec3f& position, const CQuat& rotation = CQuat()) {
  SBoneTransformUnpacked t;
  t.position = position;
  t.rotation = rotation;
  return t;
}

inline SAnimationSource Animation(std::vector<SAnimKeySource> keys, std::vector<u32> names = {}) {
  SAnimationSource a;
  a.keys = std::move(keys);
  a.boneNames = std::move(names);
  return a;
}

using AnimationPtr = std::unique_ptr<CAnimation>;

class CAnimationTest : public CAssetTest {
 protected:
  void SetUp() override {
    CAssetTest::SetUp();
    CAnimation::m_BlendMode = ANIM_BLEND_REPLACE;
    CAnimation::m_BlendFactor = 0.0f;
  }
  void TearDown() override {
    CAnimation::m_BlendMode = ANIM_BLEND_REPLACE;
    CAnimation::m_BlendFactor = 0.0f;
    CAssetTest::TearDown();
  }
  // The bytes as a file on the test disc, loaded.
  AnimationPtr Load(const std::string& bytes, bool bForcePacked, const char* name = "anim.vqd") {
    Put(bytes, name);
    return AnimationPtr(CAnimPacker::LoadPackedAnimation(name, bForcePacked));
  }
  AnimationPtr Load(const SAnimationSource& source, bool bPacked) { return Load(gEncodeAnimation(source), bPacked); }
  void Put(const std::string& bytes, const char* name) {
    ASSERT_TRUE(Open(bytes, true, name));
    m_Riff.Close();
  }
};

inline void ExpectNear(const CVec3f& a, const CVec3f& b, const std::string& what, f32 tolerance = 1e-5f) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(a.mAxis[i], b.mAxis[i], tolerance) << what << " component " << i;
  }
}

// Equal rotations, or opposite ones (the same rotation).
inline void ExpectNear(const CQuat& a, const CQuat& b, const std::string& what, f32 tolerance = 1e-4f) {
  const f32 sign = gDot(a.m_Vector, b.m_Vector) + a.m_Scalar * b.m_Scalar < 0.0f ? -1.0f : 1.0f;
  ExpectNear(a.m_Vector, b.m_Vector * sign, what, tolerance);
  EXPECT_NEAR(a.m_Scalar, b.m_Scalar * sign, tolerance) << what << " scalar";
}
}  // namespace asset_test
