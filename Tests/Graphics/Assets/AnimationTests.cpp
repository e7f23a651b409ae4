// Animations: the keyframe search, sampling packed and unpacked keyframes into a pose, the blend
// modes, blended poses, matching animated bones to a skeleton and the bones a pose lacks.
#include <gtest/gtest.h>

#include <cmath>

#include "Assets/Skeleton.h"
#include "Tests/Graphics/Assets/AnimationTestFiles.h"
#include "Tools/AssetWriter/SkeletonWriter.h"

namespace asset_test {
namespace {
// Checks sampling with small animations whose results can be worked out by hand. An animation is
// encoded, loaded packed or unpacked, matched to a skeleton by SetupToPlayOnSkeleton and then
// sampled into a pose, which is itself an animation, made by CreateEmptyAnim, with its bones in
// keyframe 0. The blend mode and blend factor are static members shared by all animations, and the
// base fixture resets them around each test. Interpolated and blended results are compared within
// a tolerance, while a packed keyframe that is simply copied must match exactly.
const f32 kHalf = std::sqrt(0.5f);

// A quaternion holds the sine and cosine of half the angle, so 90 degrees becomes (0, 0, 0.7071,
// 0.7071).
CQuat AboutZ(f32 degrees) {
  const f32 h = degrees * 0.5f * 3.14159265f / 180.0f;
  return CQuat(0.0f, 0.0f, std::sin(h), std::cos(h));
}

CQuat AboutX(f32 degrees) {
  const f32 h = degrees * 0.5f * 3.14159265f / 180.0f;
  return CQuat(std::sin(h), 0.0f, 0.0f, std::cos(h));
}

// Keyframes at 0, 0.5 and 1.25 s of two bones; bone 0 moves and turns about z, bone 1 stays.
SAnimationSource ThreeKeys() {
  // The spans are 0.5 s and 0.75 s, so a search that ignores the length of a span gives a wrong
  // fraction. The positions are multiples of 1/32 and survive packing unchanged.
  return Animation({{0.0f, {Bone(CVec3f(0, 0, 0)), Bone(CVec3f(0, 4, 0))}},
                    {0.5f, {Bone(CVec3f(1, -2, 0.5f), AboutZ(90)), Bone(CVec3f(0, 4, 0))}},
                    {1.25f, {Bone(CVec3f(2, 0, 0), AboutZ(180)), Bone(CVec3f(0, 4, 0))}}});
}

class AnimationTest : public CAnimationTest {
 protected:
  // A pose whose bones all sit at position with rotation.
  static void Preset(CAnimation& pose, const CVec3f& position, const CQuat& rotation) {
    for (u32 b = 0; b < pose.m_NumBones; ++b) {
      pose.m_pKeyFrameList[0].pTransformListUnpacked[b] = Bone(position, rotation);
    }
  }
};

TEST_F(AnimationTest, KeyframeSearchAndDuration) {
  const AnimationPtr anim = Load(ThreeKeys(), false);
  ASSERT_NE(anim, nullptr);
  EXPECT_FLOAT_EQ(anim->GetDuration(), 1.25f);
  struct Case {
    f32 time;
    u32 lo, hi;
    f32 t;
  };
  // t is the part of the span from lo to hi. At 1.0 it is (1.0 - 0.5) / 0.75 = 2/3, and before the
  // first keyframe it goes negative: -0.25 / 0.5 = -0.5. A time on the middle keyframe gives lo =
  // hi, and times from the last keyframe on hold that one. NaN still has to give indexes within
  // the list.
  const Case cases[] = {{-0.25f, 0, 1, -0.5f}, {0.0f, 0, 1, 0.0f}, {0.25f, 0, 1, 0.5f},  {0.5f, 1, 1, 0.0f},
                        {1.0f, 1, 2, 2.0f / 3.0f}, {1.25f, 2, 2, 0.0f}, {9.0f, 2, 2, 0.0f}, {NAN, 1, 1, 0.0f}};
  for (const Case& c : cases) {
    u32 lo = 99, hi = 99;
    f32 t = 99.0f;
    anim->FindKeyFrames(c.time, lo, hi, t);
    EXPECT_EQ(lo, c.lo) << c.time;
    EXPECT_EQ(hi, c.hi) << c.time;
    EXPECT_NEAR(t, c.t, 1e-6f) << c.time;
  }
  CAnimation empty;
  EXPECT_EQ(empty.GetDuration(), 0.0f);
}

TEST_F(AnimationTest, ATimeFarBeforeCloseKeyframesExtrapolatesOneSpanAtMost) {
  const AnimationPtr anim = Load(Animation({{1.0f, {Bone(CVec3f(0, 0, 0))}}, {1.0001f, {Bone(CVec3f(1, 0, 0))}}}), false);
  ASSERT_NE(anim, nullptr);
  u32 lo = 99, hi = 99;
  f32 t = 0.0f;
  // Unlimited, t would be about -2 / 0.0001 = -20000 and would throw the bone far away; it stops
  // at -1.
  anim->FindKeyFrames(-1.0f, lo, hi, t);
  EXPECT_EQ(lo, 0u);
  EXPECT_EQ(hi, 1u);
  EXPECT_EQ(t, -1.0f);
}

TEST_F(AnimationTest, PackedReplaceAtAKeyframeCopiesItAndOneKeyframeHoldsForEveryTime) {
  const AnimationPtr anim = Load(ThreeKeys(), true);
  ASSERT_NE(anim, nullptr);
  ASSERT_TRUE(anim->m_bIsPacked);
  // Positions (1, -2, 0.5) and the identity are stored as (32, -64, 16) and (0, 0, 0, 16384).
  const SPackedPosition& p = anim->m_pPositionTable[anim->m_pKeyFrameList[1].pTransformListPacked[0].positionIndex];
  EXPECT_EQ(p.x, 32);
  EXPECT_EQ(p.y, -64);
  EXPECT_EQ(p.z, 16);
  const CVec3f position = CAnimation::Dequantise(p);
  EXPECT_EQ(position.mAxis[0], 1.0f);
  EXPECT_EQ(position.mAxis[1], -2.0f);
  EXPECT_EQ(position.mAxis[2], 0.5f);
  const CQuat identity = CAnimation::Dequantise(SPackedRotation{0, 0, 0, 16384});
  EXPECT_EQ(identity.m_Vector.mAxis[0], 0.0f);
  EXPECT_EQ(identity.m_Vector.mAxis[2], 0.0f);
  EXPECT_EQ(identity.m_Scalar, 1.0f);

  ASSERT_TRUE(anim->SetupToPlayOnSkeleton(nullptr));
  CAnimation pose;
  pose.CreateEmptyAnim(2);
  // Pairs of time and expected keyframe. On a keyframe, or past the last one, the values are
  // copied without interpolation, so the comparison below is exact.
  for (const auto& at : std::vector<std::pair<f32, u32>>{{0.5f, 1}, {1.25f, 2}, {7.0f, 2}, {0.0f, 0}}) {
    pose.SetPose(anim.get(), at.first);
    for (u32 b = 0; b < 2; ++b) {
      const CVec3f got = pose.GetBonePosition(b), want = anim->GetKeyPosition(at.second, b);
      const CQuat gotR = pose.GetBoneRotation(b), wantR = anim->GetKeyRotation(at.second, b);
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got.mAxis[i], want.mAxis[i]) << at.first;
        EXPECT_EQ(gotR.m_Vector.mAxis[i], wantR.m_Vector.mAxis[i]) << at.first;
      }
      EXPECT_EQ(gotR.m_Scalar, wantR.m_Scalar) << at.first;
    }
  }

  const AnimationPtr one = Load(Animation({{0.3f, {Bone(CVec3f(3, 2, 1), AboutZ(40))}}}), true);
  ASSERT_NE(one, nullptr);
  one->SetupToPlayOnSkeleton(nullptr);
  for (f32 time : {-1.0f, 0.0f, 0.3f, 5.0f}) {
    // With a factor of 1 modulate goes all the way to the sample, so both modes give the same pose
    // whatever it held before.
    for (AnimBlendMode mode : {ANIM_BLEND_REPLACE, ANIM_BLEND_MODULATE}) {
      CAnimation::m_BlendMode = mode;
      CAnimation::m_BlendFactor = 1.0f;
      pose.SetPose(one.get(), time);
      ExpectNear(pose.GetBonePosition(0), CVec3f(3, 2, 1), "one keyframe");
      ExpectNear(pose.GetBoneRotation(0), AboutZ(40), "one keyframe", 2e-4f);
    }
  }
}

TEST_F(AnimationTest, BetweenKeyframesBothFormsInterpolate) {
  for (bool bPacked : {false, true}) {
    const AnimationPtr anim = Load(ThreeKeys(), bPacked);
    ASSERT_NE(anim, nullptr);
    anim->SetupToPlayOnSkeleton(nullptr);
    CAnimation pose;
    pose.CreateEmptyAnim(2);
    // 0.25 is halfway through the first span: half of (1, -2, 0.5) and half of 90 degrees.
    pose.SetPose(anim.get(), 0.25f);
    ExpectNear(pose.GetBonePosition(0), CVec3f(0.5f, -1.0f, 0.25f), bPacked ? "packed" : "unpacked");
    ExpectNear(pose.GetBoneRotation(0), AboutZ(45), bPacked ? "packed" : "unpacked", 2e-4f);
    // 0.875 is 0.375 into a span of 0.75, again halfway, between 90 and 180 degrees.
    pose.SetPose(anim.get(), 0.875f);
    ExpectNear(pose.GetBonePosition(0), CVec3f(1.5f, -1.0f, 0.25f), bPacked ? "packed" : "unpacked");
    ExpectNear(pose.GetBoneRotation(0), AboutZ(135), bPacked ? "packed" : "unpacked", 2e-4f);
    ExpectNear(pose.GetBonePosition(1), CVec3f(0, 4, 0), "still bone");
  }
}

TEST_F(AnimationTest, BlendModesCombineAPackedSampleWithThePose) {
  const CVec3f D(1, 1, 1), P(2, 0, -1);
  const CQuat Rd = AboutX(90), Rs = AboutZ(90);
  const AnimationPtr packed = Load(Animation({{0.0f, {Bone(P, Rs)}}}), true);
  const AnimationPtr still = Load(Animation({{0.0f, {Bone(CVec3f())}}}), true);
  const AnimationPtr unpacked = Load(Animation({{0.0f, {Bone(P, Rs)}}}), false);
  ASSERT_TRUE(packed && still && unpacked);
  for (CAnimation* a : {packed.get(), still.get(), unpacked.get()}) {
    a->SetupToPlayOnSkeleton(nullptr);
  }
  CQuat quarter;
  quarter.SetSlerp(Rd, Rs, 0.25f);
  struct Case {
    const char* what;
    CAnimation* source;
    int mode;
    CVec3f position;
    CQuat rotation;
  };
  // The pose holds D and Rd, the sample P and Rs. Add puts the pose's rotation first in the
  // product, subtract takes the sample's rotation as it is, and modulate moves a quarter of the
  // way, to (1.25, 0.75, 0.5). An unknown mode leaves the pose alone, and an unpacked sample
  // replaces it even in add mode.
  const Case cases[] = {
      {"replace", packed.get(), ANIM_BLEND_REPLACE, P, Rs},
      {"add", packed.get(), ANIM_BLEND_ADD, D + P, Rd * Rs},
      {"add of nothing", still.get(), ANIM_BLEND_ADD, D, Rd},
      {"subtract", packed.get(), ANIM_BLEND_SUBTRACT, D - P, Rs},
      {"modulate", packed.get(), ANIM_BLEND_MODULATE, D + (P - D) * 0.25f, quarter},
      {"unknown mode", packed.get(), 7, D, Rd},
      {"unpacked ignores the mode", unpacked.get(), ANIM_BLEND_ADD, P, Rs},
  };
  for (const Case& c : cases) {
    CAnimation pose;
    pose.CreateEmptyAnim(1);
    // Add, subtract and modulate start from what the pose holds, so each case gets a fresh one.
    Preset(pose, D, Rd);
    CAnimation::m_BlendMode = static_cast<AnimBlendMode>(c.mode);
    CAnimation::m_BlendFactor = 0.25f;
    pose.SetPose(c.source, 0.0f);
    ExpectNear(pose.GetBonePosition(0), c.position, c.what);
    ExpectNear(pose.GetBoneRotation(0), c.rotation, c.what, 2e-4f);
  }
}

TEST_F(AnimationTest, BlendedPoseWeighsTowardsTheOtherAnimationsFirstKeyframe) {
  const SAnimationSource a = Animation({{0.0f, {Bone(CVec3f(0, 0, 0)), Bone(CVec3f(5, 5, 5))}},
                                        {1.0f, {Bone(CVec3f(0, 0, 0)), Bone(CVec3f(5, 5, 5))}}});
  // B has one bone only: A's second bone stays A's.
  const SAnimationSource b = Animation({{0.0f, {Bone(CVec3f(2, 0, 0), AboutZ(90))}},
                                        {1.0f, {Bone(CVec3f(9, 9, 9), AboutZ(10))}}});
  for (int forms = 0; forms < 3; ++forms) {
    const bool bPackedA = forms >= 1, bPackedB = forms == 1;
    const AnimationPtr animA = Load(a, bPackedA);
    const AnimationPtr animB = Load(b, bPackedB);
    ASSERT_TRUE(animA && animB);
    // Only A is matched here; B is blended without a call of its own.
    animA->SetupToPlayOnSkeleton(nullptr);
    const std::string what = std::string(bPackedA ? "packed A, " : "unpacked A, ") + (bPackedB ? "packed B" : "unpacked B");
    for (f32 weight : {0.0f, 0.5f, 1.0f}) {
      CAnimation pose;
      pose.CreateEmptyAnim(2);
      pose.SetBlendedPose(animA.get(), 0.5f, animB.get(), weight);
      // B counts with its first keyframe although A is sampled at 0.5, so the 9s and the 10
      // degrees of its second keyframe must not appear.
      ExpectNear(pose.GetBonePosition(0), CVec3f(2 * weight, 0, 0), what);
      ExpectNear(pose.GetBoneRotation(0), AboutZ(90 * weight), what, 2e-4f);
      ExpectNear(pose.GetBonePosition(1), CVec3f(5, 5, 5), what + ": bone B lacks");
    }
  }
  // Either animation without keyframes leaves the pose.
  const AnimationPtr animA = Load(a, true);
  CAnimation empty, pose;
  pose.CreateEmptyAnim(2);
  Preset(pose, CVec3f(7, 7, 7), CQuat());
  pose.SetBlendedPose(animA.get(), 0.0f, &empty, 0.5f);
  pose.SetBlendedPose(&empty, 0.0f, animA.get(), 0.5f);
  pose.SetPose(&empty, 0.0f);
  ExpectNear(pose.GetBonePosition(0), CVec3f(7, 7, 7), "empty source");
}

TEST_F(AnimationTest, SourceBonesBeyondThePoseAreSkipped) {
  const AnimationPtr anim = Load(Animation({{0.0f, {Bone(CVec3f(1, 0, 0)), Bone(CVec3f(2, 0, 0)), Bone(CVec3f(3, 0, 0))}}}),
                                 true);
  ASSERT_NE(anim, nullptr);
  anim->SetupToPlayOnSkeleton(nullptr);
  for (AnimBlendMode mode : {ANIM_BLEND_REPLACE, ANIM_BLEND_ADD}) {
    CAnimation::m_BlendMode = mode;
    // A pose of two bones with a third slot behind them that must stay as it is.
    CAnimation pose;
    pose.CreateEmptyAnim(3);
    // The third slot stays allocated while the pose claims two bones, so a write past the end
    // lands in memory the test can check.
    pose.m_NumBones = 2;
    SBoneTransformUnpacked& behind = pose.m_pKeyFrameList[0].pTransformListUnpacked[2];
    behind.position = CVec3f(-7, -7, -7);
    pose.SetPose(anim.get(), 0.0f);
    pose.SetBlendedPose(anim.get(), 0.0f, anim.get(), 0.5f);
    // In add mode both calls add the 2 of the second bone to a pose that starts at 0, giving 4; in
    // replace mode the last call just sets 2.
    EXPECT_NEAR(pose.GetBonePosition(1).mAxis[0], mode == ANIM_BLEND_ADD ? 4.0f : 2.0f, 1e-6f);
    ExpectNear(behind.position, CVec3f(-7, -7, -7), "behind the pose");
  }
}

TEST_F(AnimationTest, BonesAreMatchedToTheSkeletonByNameOnce) {
  const u32 a = CStringToID("a"), b = CStringToID("b"), c = CStringToID("c");
  CSkeleton skeleton;
  CRiffInfo chunk;
  ASSERT_TRUE(Open(gEncodeSkeleton({{a, 0, CVec3f(), CQuat()}, {b, a, CVec3f(), CQuat()}, {c, b, CVec3f(), CQuat()}}),
                   true, "skel.vqd") &&
              Descend(chunk, "SKEL") && skeleton.Read(m_Riff, &chunk));
  // The order c, a differs from the skeleton's a, b, c, so source bone 0 has to go to index 2 and
  // bone 1 to index 0.
  const SAnimationSource twoBones = Animation({{0.0f, {Bone(CVec3f(1, 0, 0)), Bone(CVec3f(2, 0, 0))}}}, {c, a});
  const AnimationPtr named = Load(twoBones, true);
  ASSERT_NE(named, nullptr);
  ASSERT_TRUE(named->SetupToPlayOnSkeleton(&skeleton));
  EXPECT_EQ(named->m_pSkeletonMatchInfo[0], 2u);
  EXPECT_EQ(named->m_pSkeletonMatchInfo[1], 0u);
  CAnimation pose;
  pose.CreateEmptyAnim(3);
  pose.SetPose(named.get(), 0.0f);
  ExpectNear(pose.GetBonePosition(2), CVec3f(1, 0, 0), "bone c");
  ExpectNear(pose.GetBonePosition(0), CVec3f(2, 0, 0), "bone a");
  ExpectNear(pose.GetBonePosition(1), CVec3f(), "bone b: not animated");
  // Computed once: a later call changes nothing.
  EXPECT_TRUE(named->SetupToPlayOnSkeleton(nullptr));
  // Matching again without a skeleton would give 0 here; the 2 shows that the first result is
  // kept.
  EXPECT_EQ(named->m_pSkeletonMatchInfo[0], 2u);

  SAnimationSource unnamed = twoBones;
  unnamed.boneNames.clear();
  // Matching by name needs both names and a skeleton. The first pass lacks the names, the second
  // the skeleton, and bones then map to their own index.
  for (const CSkeleton* s : {static_cast<const CSkeleton*>(&skeleton), static_cast<const CSkeleton*>(nullptr)}) {
    const AnimationPtr anim = Load(s == nullptr ? twoBones : unnamed, false);
    ASSERT_TRUE(anim->SetupToPlayOnSkeleton(s));
    EXPECT_EQ(anim->m_pSkeletonMatchInfo[0], 0u);
    EXPECT_EQ(anim->m_pSkeletonMatchInfo[1], 1u);
  }

  const AnimationPtr missing =
      Load(gEncodeAnimation(Animation({{0.0f, {Bone(CVec3f()), Bone(CVec3f())}}}, {a, CStringToID("d")})), false,
           "missing.vqd");
  ASSERT_NE(missing, nullptr);
  // The second bone, d, is not in the skeleton, and a bone without a target is fatal rather than
  // skipped.
  EXPECT_DEATH(missing->SetupToPlayOnSkeleton(&skeleton),
               "In Animation .*: Bone number 1, named .* was not found in the base skeleton");
  CAnimation bare;
  // An animation that was not loaded has no array to fill.
  EXPECT_DEATH(bare.SetupToPlayOnSkeleton(nullptr), "no match array");
  skeleton.Release();
}
}  // namespace
}  // namespace asset_test
