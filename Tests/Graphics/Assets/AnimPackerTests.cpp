// Animation files: unpacked and packed files (both frame layouts) against their writers, packing
// in memory, the precomputed slerp angles, and files that cannot be opened or are malformed.
#include <gtest/gtest.h>

#include <cmath>

#include "Assets/AssetManager.h"
#include "Support/AudioContentTraces.h"
#include "Tests/Graphics/Assets/AnimationTestFiles.h"

namespace asset_test {
namespace {
// Builds animation files in memory as strings of RIFF chunks, puts them on the test disc and loads
// them through CAnimPacker. The packed form holds tables of positions and rotations, and each bone
// of each keyframe is a pair of indexes into them; the unpacked form holds the floats themselves.
// The tests compare loaded animations with their sources, with each other and with expected
// numbers, read the trace log to see which path the loader took, and compare free memory before
// and after to find anything left allocated.
std::string Halves(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) {
    // The cast keeps the bits of a negative value, so -8192 is written as 0xE000.
    bytes += RiffHalf(static_cast<u16>(v));
  }
  return bytes;
}

std::string Num(u32 k) { return RiffChunk("num ", RiffLittleEndian(k)); }
// The count is written as given and need not match the entries, which lets a test claim more than
// the chunk holds.
std::string Pos(u32 count, const std::string& entries) { return RiffChunk("pos ", RiffLittleEndian(count) + entries); }
std::string Rot(u32 count, const std::string& entries) { return RiffChunk("rot ", RiffLittleEndian(count) + entries); }
std::string Frame(u32 bones, f32 time, const std::string& data) {
  return RiffChunk("fram", RiffLittleEndian(bones) + RiffFloat(time) + data);
}
// The text in after follows the LIST inside the RIFF form, which is where the desc chunk goes.
std::string File(const std::string& list, const std::string& form, const std::string& after = "") {
  return RiffForm("RIFF", "KYVD", RiffForm("LIST", form, list) + after);
}

// Two keyframes of one bone: positions (0, 0, 0) and (1, 0, 0), rotations the identity and a
// half turn about z.
const std::string kNum = Num(2);
// Positions are stored in steps of 1/32, so 32 stands for 1.0.
const std::string kPos = Pos(2, Halves({0, 0, 0, 32, 0, 0}));
// Rotations are x, y, z, w in steps of 1/16384: the first entry has w = 1, the second z = 1 and w
// = 0.
const std::string kRot = Rot(2, Halves({0, 0, 0, 16384, 0, 0, 16384, 0}));
const std::string kTime = RiffChunk("time", RiffFloats({0.0f, 1.0f}));
const std::string kBone = RiffChunk("bone", RiffLittleEndian(1));
// One pair of position index and rotation index per bone, keyframe after keyframe: (0, 0) for the
// first and (1, 1) for the second.
const std::string kFms2 = RiffChunk("fms2", Halves({0, 0, 1, 1}));

SAnimationSource Walk() {
  const f32 h = std::sqrt(0.5f);
  // The positions are multiples of 1/32, for example -0.25 = -8/32, so packing loses nothing of
  // them. The hip only moves and the arm only turns, which gives three distinct positions and
  // three distinct rotations.
  return Animation({{0.0f, {Bone(CVec3f(0, 1, 0)), Bone(CVec3f(0.5f, -0.25f, 3), CQuat(0, h, 0, h))}},
                    {0.4f, {Bone(CVec3f(0, 1.5f, 0)), Bone(CVec3f(0.5f, -0.25f, 3), CQuat(0, 0, h, h))}},
                    {1.0f, {Bone(CVec3f(0, 1, 0)), Bone(CVec3f(0.5f, -0.25f, 3), CQuat(0, h, 0, h))}}},
                   {CStringToID("hip"), CStringToID("arm")});
}

using AnimPackerTest = CAnimationTest;

void ExpectSamePacked(const CAnimation& a, const CAnimation& b, const std::string& what) {
  ASSERT_TRUE(a.m_bIsPacked && b.m_bIsPacked) << what;
  // The counts are checked fatally because the loops below index both animations by the counts of
  // a.
  ASSERT_EQ(a.m_NumKeyFrames, b.m_NumKeyFrames) << what;
  ASSERT_EQ(a.m_NumBones, b.m_NumBones) << what;
  ASSERT_EQ(a.m_PositionTableSize, b.m_PositionTableSize) << what;
  ASSERT_EQ(a.m_RotationTableSize, b.m_RotationTableSize) << what;
  for (u32 i = 0; i < a.m_PositionTableSize; ++i) {
    const SPackedPosition &p = a.m_pPositionTable[i], &q = b.m_pPositionTable[i];
    EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << what << " position " << i;
  }
  for (u32 i = 0; i < a.m_RotationTableSize; ++i) {
    const SPackedRotation &p = a.m_pRotationTable[i], &q = b.m_pRotationTable[i];
    EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z && p.w == q.w) << what << " rotation " << i;
  }
  for (u32 k = 0; k < a.m_NumKeyFrames; ++k) {
    EXPECT_EQ(a.m_pKeyFrameList[k].time, b.m_pKeyFrameList[k].time) << what;
    // The transforms of all keyframes form one block, keyframe k starting k x bones entries in;
    // with two bones the third keyframe starts at entry 4.
    EXPECT_EQ(a.m_pKeyFrameList[k].pTransformListPacked, a.m_pPackedFrameTable + k * a.m_NumBones) << what;
    for (u32 i = 0; i < a.m_NumBones; ++i) {
      const SBoneTransformPacked &p = a.m_pKeyFrameList[k].pTransformListPacked[i],
                                 &q = b.m_pKeyFrameList[k].pTransformListPacked[i];
      EXPECT_EQ(p.positionIndex, q.positionIndex) << what << " key " << k << " bone " << i;
      EXPECT_EQ(p.rotationIndex, q.rotationIndex) << what << " key " << k << " bone " << i;
      EXPECT_EQ(p.m_uTheta, q.m_uTheta) << what << " key " << k << " bone " << i;
      EXPECT_EQ(p.m_uFlipped, q.m_uFlipped) << what << " key " << k << " bone " << i;
    }
  }
  ASSERT_EQ(a.m_pBoneNameList == nullptr, b.m_pBoneNameList == nullptr) << what;
  for (u32 i = 0; a.m_pBoneNameList != nullptr && i < a.m_NumBones; ++i) {
    EXPECT_EQ(a.m_pBoneNameList[i], b.m_pBoneNameList[i]) << what;
  }
}

TEST_F(AnimPackerTest, AnUnpackedFileReadsBackFieldByFieldWithAWarning) {
  const SAnimationSource walk = Walk();
  const u32 before = FreeMemory();
  AnimationPtr anim;
  // Not forced to pack, so the loader keeps the floats of the file and warns about it; the values
  // below can therefore be compared exactly.
  const std::string log = TestTraces([&] { anim = Load(gEncodeAnimation(walk), false, "walk.vqd"); });
  ASSERT_NE(anim, nullptr);
  EXPECT_NE(log.find("Warning: Loading an unpacked animation (walk.vqd)\n"), std::string::npos) << log;
  EXPECT_TRUE(anim->m_bIsLoaded);
  EXPECT_FALSE(anim->m_bIsPacked);
  EXPECT_EQ(anim->m_Name, CStringToID("walk.vqd"));
  ASSERT_EQ(anim->m_NumKeyFrames, 3u);
  ASSERT_EQ(anim->m_NumBones, 2u);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(anim->m_pKeyFrameList[k].time, walk.keys[k].time);
    for (u32 b = 0; b < 2; ++b) {
      const SBoneTransformUnpacked &got = anim->m_pKeyFrameList[k].pTransformListUnpacked[b], &want = walk.keys[k].bones[b];
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got.position.mAxis[i], want.position.mAxis[i]);
        EXPECT_EQ(got.rotation.m_Vector.mAxis[i], want.rotation.m_Vector.mAxis[i]);
      }
      EXPECT_EQ(got.rotation.m_Scalar, want.rotation.m_Scalar);
    }
  }
  ASSERT_NE(anim->m_pBoneNameList, nullptr);
  EXPECT_EQ(anim->m_pBoneNameList[0], CStringToID("hip"));
  EXPECT_EQ(anim->m_pBoneNameList[1], CStringToID("arm"));
  EXPECT_NE(anim->m_pSkeletonMatchInfo, nullptr);
  // Loading provides the array but does not yet match the bones; that waits for
  // SetupToPlayOnSkeleton.
  EXPECT_FALSE(anim->m_bHasComputedSkeletonMatchInfo);
  anim.reset();
  EXPECT_EQ(FreeMemory(), before);
}

TEST_F(AnimPackerTest, APackedFileEqualsItsUnpackedSourceLoadedForcedPacked) {
  const u32 before = FreeMemory();
  AnimationPtr forced;
  // Forcing packs the floats after reading them, which the log shows as a packing line in place of
  // the warning.
  const std::string log = TestTraces([&] { forced = Load(gEncodeAnimation(Walk()), true); });
  ASSERT_NE(forced, nullptr);
  EXPECT_NE(log.find("Packing animation: "), std::string::npos) << log;
  EXPECT_EQ(log.find("Warning"), std::string::npos) << log;
  // Bone 1 keeps its position throughout; the hip has two.
  EXPECT_EQ(forced->m_PositionTableSize, 3u);
  // The identity, used by the hip throughout, and the arm's two quarter turns.
  EXPECT_EQ(forced->m_RotationTableSize, 3u);
  for (bool bOldFrames : {false, true}) {
    AnimationPtr packed;
    const std::string packedLog =
        TestTraces([&] {
          SPackedAnimationSource source = gPackedAnimationSource(*forced);
          // Switches the writer between a LIST of fram chunks, each with its own bone count and
          // time, and the single fms2 table. Both must load to the same result, slerp angles
          // included.
          source.bOldFrames = bOldFrames;
          packed = Load(gEncodePackedAnimation(source), false, "packed.vqd");
        });
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(packedLog.find("Warning"), std::string::npos);
    EXPECT_EQ(packedLog.find("Packing"), std::string::npos);
    ExpectSamePacked(*packed, *forced, bOldFrames ? "FRMS layout" : "fms2 layout");
    // Packed and unpacked sampling agree.
    const AnimationPtr unpacked = Load(gEncodeAnimation(Walk()), false);
    // With a null skeleton each bone maps to its own index; this mapping is set up before the
    // first SetPose.
    packed->SetupToPlayOnSkeleton(nullptr);
    unpacked->SetupToPlayOnSkeleton(nullptr);
    CAnimation a, b;
    a.CreateEmptyAnim(2);
    b.CreateEmptyAnim(2);
    for (f32 time : {0.1f, 0.4f, 0.7f}) {
      a.SetPose(packed.get(), time);
      b.SetPose(unpacked.get(), time);
      for (u32 bone = 0; bone < 2; ++bone) {
        // The tolerance is one packing step, the most that truncation can take from a coordinate.
        ExpectNear(a.GetBonePosition(bone), b.GetBonePosition(bone), "packed against unpacked", 1.0f / 32);
        ExpectNear(a.GetBoneRotation(bone), b.GetBoneRotation(bone), "packed against unpacked", 1e-3f);
      }
    }
  }
  forced.reset();
  EXPECT_EQ(FreeMemory(), before);
}

TEST_F(AnimPackerTest, SlerpAnglesAreStoredForEveryKeyframeButTheLast) {
  // Rotations: identity; w -0.5 (dot -0.5 with the identity); the same again.
  const std::string rot = Rot(2, Halves({0, 0, 0, 16384, 0, 0, 14189, -8192}));
  struct Case {
    const char* what;
    std::string list;
    std::vector<std::pair<u32, u32>> thetaFlip;  // per keyframe
  };
  // The expected pairs are angle and flip. A negative dot means the next rotation is negated to
  // turn the short way: dot -0.5 gives flip 1 and the angle of dot 0.5, which is 60 degrees. Equal
  // neighbours give 0, and the last keyframe has no next one, so it gives 0 too.
  const Case cases[] = {
      {"one keyframe", Num(1) + kPos + rot + RiffChunk("time", RiffFloat(0.0f)) + kBone + RiffChunk("fms2", Halves({1, 1})),
       {{0, 0}}},
      {"dot -0.5", Num(3) + kPos + rot + RiffChunk("time", RiffFloats({0, 1, 2})) + kBone +
                       RiffChunk("fms2", Halves({0, 0, 0, 1, 0, 1})),
       {{21844, 1}, {0, 0}, {0, 0}}},
  };
  // The files hold indexes alone, so the angles and flips checked here are worked out while
  // loading.
  for (const Case& c : cases) {
    const AnimationPtr anim = Load(File(c.list, "PANM"), false);
    ASSERT_NE(anim, nullptr) << c.what;
    ASSERT_EQ(anim->m_NumKeyFrames, c.thetaFlip.size());
    for (u32 k = 0; k < anim->m_NumKeyFrames; ++k) {
      EXPECT_EQ(anim->m_pKeyFrameList[k].pTransformListPacked[0].m_uTheta, c.thetaFlip[k].first) << c.what << " " << k;
      EXPECT_EQ(anim->m_pKeyFrameList[k].pTransformListPacked[0].m_uFlipped, c.thetaFlip[k].second) << c.what << " " << k;
    }
  }
}

TEST_F(AnimPackerTest, PackingTruncatesSharesAndClamps) {
  struct Case {
    f32 value;
    s16 packed;
  };
  // Values are multiplied by 32 and cut towards zero: 1.99 gives 63.68 and so 63, and 0.02 gives
  // 0.64 and so 0. 5000 gives 160000, which is beyond 16 bits and becomes the largest value.
  const Case cases[] = {{1.99f, 63}, {-1.99f, -63}, {0.02f, 0}, {5000.0f, 32767}, {-5000.0f, -32768}};
  for (const Case& c : cases) {
    const AnimationPtr anim = Load(Animation({{0.0f, {Bone(CVec3f(c.value, 0, 0))}}}), true);
    ASSERT_NE(anim, nullptr) << c.value;
    EXPECT_EQ(anim->m_pPositionTable[0].x, c.packed) << c.value;
  }
  // A still animation of two keyframes and three bones stores three positions and rotations.
  const SAnimKeySource still = {0.0f, {Bone(CVec3f(1, 0, 0)), Bone(CVec3f(0, 2, 0), CQuat(0, 0, 0.6f, 0.8f)),
                                       Bone(CVec3f(0, 0, 3), CQuat(0.6f, 0, 0, 0.8f))}};
  SAnimKeySource later = still;
  later.time = 1.0f;
  const AnimationPtr anim = Load(Animation({still, later}), true);
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->m_PositionTableSize, 3u);
  EXPECT_EQ(anim->m_RotationTableSize, 3u);
  EXPECT_EQ(anim->m_pRotationTable[1].z, 9830);  // 0.6 x 16384 = 9830.4
  // Entries are added in the order they are met, and the second keyframe finds its values there
  // already, so bone b uses entry b in both.
  for (u32 b = 0; b < 3; ++b) {
    EXPECT_EQ(anim->m_pKeyFrameList[1].pTransformListPacked[b].positionIndex, b);
    EXPECT_EQ(anim->m_pKeyFrameList[1].pTransformListPacked[b].rotationIndex, b);
  }
  EXPECT_DEATH(CAnimPacker::PackAnimation(anim.get()), "only a loaded unpacked animation");
}

TEST_F(AnimPackerTest, TheAssetManagerLoadsAnimationsOnItsAnimationHeap) {
  CAssetManager& assets = *CAssetManager::s_pGlobalAssetManager;
  assets.SetAnimationAllocDesc({MeshHeap(), MeshHeap()});
  // The file is stored as walk.vqd though walk.anm is asked for: the manager changes the
  // extension.
  Put(gEncodeAnimation(Walk()), "walk.vqd");
  const u32 name = CStringToID("walk");
  const u32 before = FreeMemory();
  ASSERT_TRUE(assets.LoadAnimation("walk.anm", name, false, true));
  EXPECT_LT(FreeMemory(), before);
  CAnimationAsset* record = assets.GetAnimation(name);
  ASSERT_NE(record, nullptr);
  const CAnimation* anim = static_cast<const CAnimation*>(record->m_pAsset);
  EXPECT_TRUE(anim->m_bIsPacked);
  EXPECT_EQ(anim->m_Name, CStringToID("walk.vqd"));
  // No such file was written, so the load fails and must not leave a record behind.
  EXPECT_FALSE(assets.LoadAnimation("idle.anm", CStringToID("idle"), false, false));
  EXPECT_EQ(assets.GetAnimation(CStringToID("idle")), nullptr);
  EXPECT_DEATH(assets.LoadAnimation("walk.anm", name, false, false), "Animation .* already exists in the asset manager!");
  assets.ReleaseAnimation(name);
  // One release more than the single load must do no harm.
  assets.ReleaseAnimation(name);
  EXPECT_EQ(assets.GetAnimation(name), nullptr);
  EXPECT_EQ(FreeMemory(), before);
}

TEST_F(AnimPackerTest, FilesThatCannotBeOpenedOrHoldNoAnimationGiveNull) {
  // empty.vqd has the right form but no LIST, wave.vqd the right LIST in the wrong form, and
  // absent.vqd is never written.
  Put(RiffForm("RIFF", "KYVD", Num(1)), "empty.vqd");
  Put(RiffForm("RIFF", "WAVE", RiffForm("LIST", "PANM", kNum + kPos + kRot)), "wave.vqd");
  for (const char* name : {"absent.vqd", "empty.vqd", "wave.vqd"}) {
    // Starts as a value that is not null, so the null checked below must come from the call.
    CAnimation* anim = reinterpret_cast<CAnimation*>(1);
    const std::string log = TestTraces([&] { anim = CAnimPacker::LoadPackedAnimation(name, false); });
    EXPECT_EQ(anim, nullptr) << name;
    EXPECT_NE(log.find(std::string("Could not open animation ") + name + "\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Couldn't read anim."), std::string::npos) << log;
  }
}

TEST_F(AnimPackerTest, MalformedFilesAreRefusedLeavingNothing) {
  // Each fram chunk holds a bone count, a time and one index pair per bone.
  const std::string oldFrames = RiffForm("LIST", "FRMS", Frame(1, 0.0f, Halves({0, 0})) + Frame(1, 1.0f, Halves({1, 1})));
  const std::string unpackedFrame = Frame(1, 0.0f, RiffFloats({0, 0, 0, 0, 0, 0, 1}));
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each case breaks one thing in a file that loads otherwise. A count of 0x40000000 rotations of
  // 8 bytes is 0x200000000, which 32 bits would cut to 0, so the size check must not wrap. The
  // truncated file ends at byte 70, two bytes into the data of its rot chunk.
  const Case cases[] = {
      {"no num", File(kPos + kRot + kTime + kBone + kFms2, "PANM")},
      {"no pos", File(kNum + kRot + kTime + kBone + kFms2, "PANM")},
      {"no rot", File(kNum + kPos + kTime + kBone + kFms2, "PANM")},
      {"pos count beyond its chunk", File(kNum + Pos(3, Halves({0, 0, 0, 32, 0, 0})) + kRot + kTime + kBone + kFms2, "PANM")},
      {"rot count beyond its chunk", File(kNum + kPos + Rot(0x40000000, "") + kTime + kBone + kFms2, "PANM")},
      {"time shorter than num", File(Num(3) + kPos + kRot + kTime + kBone + kFms2, "PANM")},
      {"fms2 shorter than keys x bones", File(kNum + kPos + kRot + kTime + RiffChunk("bone", RiffLittleEndian(2)) + kFms2, "PANM")},
      {"bones without fms2", File(kNum + kPos + kRot + kTime + kBone, "PANM")},
      {"position index out of range", File(kNum + kPos + kRot + kTime + kBone + RiffChunk("fms2", Halves({0, 0, 2, 1})), "PANM")},
      {"rotation index out of range", File(kNum + kPos + kRot + kTime + kBone + RiffChunk("fms2", Halves({0, 0, 1, 2})), "PANM")},
      {"neither time nor FRMS", File(kNum + kPos + kRot, "PANM")},
      {"fewer fram than num", File(Num(3) + kPos + kRot + oldFrames, "PANM")},
      {"fram bone counts differ", File(kNum + kPos + kRot + RiffForm("LIST", "FRMS", Frame(1, 0.0f, Halves({0, 0})) +
                                                                           Frame(2, 1.0f, Halves({1, 1, 1, 1}))), "PANM")},
      {"fram shorter than its bones", File(kNum + kPos + kRot + RiffForm("LIST", "FRMS", Frame(1, 0.0f, Halves({0, 0})) +
                                                                               Frame(1, 1.0f, Halves({1}))), "PANM")},
      {"fram index out of range", File(kNum + kPos + kRot + RiffForm("LIST", "FRMS", Frame(1, 0.0f, Halves({0, 0})) +
                                                                           Frame(1, 1.0f, Halves({1, 5}))), "PANM")},
      {"num beyond the frame list", File(Num(0x10000000) + kPos + kRot + oldFrames, "PANM")},
      {"desc shorter than the bones", File(kNum + kPos + kRot + kTime + kBone + kFms2, "PANM", RiffChunk("desc", ""))},
      {"unpacked without num", File(RiffForm("LIST", "FRMS", unpackedFrame), "ANIM")},
      {"unpacked without FRMS", File(Num(1), "ANIM")},
      {"unpacked fram short", File(Num(1) + RiffForm("LIST", "FRMS", Frame(2, 0.0f, RiffFloats({0, 0, 0, 0, 0, 0, 1}))), "ANIM")},
      {"unpacked value not a number", File(Num(1) + RiffForm("LIST", "FRMS", Frame(1, 0.0f, RiffFloats({0, NAN, 0, 0, 0, 0, 1}))), "ANIM")},
      {"unpacked rotation not of unit length", File(Num(1) + RiffForm("LIST", "FRMS", Frame(1, 0.0f, RiffFloats({0, 0, 0, 0, 0, 0, 2}))), "ANIM")},
      {"packed rotation not of unit length", File(kNum + kPos + Rot(2, Halves({0, 0, 0, 16384, 0, 0, 32767, 0})) + kTime + kBone + kFms2, "PANM")},
      {"unpacked time infinite", File(Num(1) + RiffForm("LIST", "FRMS", Frame(1, INFINITY, RiffFloats({0, 0, 0, 0, 0, 0, 1}))), "ANIM")},
      {"truncated", File(kNum + kPos + kRot + kTime + kBone + kFms2, "PANM").substr(0, 70)},
  };
  // The valid forms these cases break load.
  ASSERT_NE(Load(File(kNum + kPos + kRot + kTime + kBone + kFms2, "PANM"), false), nullptr);
  ASSERT_NE(Load(File(kNum + kPos + kRot + oldFrames, "PANM"), false), nullptr);
  // If these three did not load, a case could be refused for a reason other than the one it names.
  ASSERT_NE(Load(File(Num(1) + RiffForm("LIST", "FRMS", unpackedFrame), "ANIM"), false), nullptr);
  for (const Case& c : cases) {
    Put(c.bytes, "bad.vqd");
    // Measured after the file is written, so just the load is counted.
    const u32 before = FreeMemory();
    CAnimation* anim = reinterpret_cast<CAnimation*>(1);
    const std::string log = TestTraces([&] { anim = CAnimPacker::LoadPackedAnimation("bad.vqd", false); });
    EXPECT_EQ(anim, nullptr) << c.what;
    // The whole log must be this one line, so neither the unpacked warning nor a packing line may
    // come first.
    EXPECT_EQ(log, "Couldn't read anim.\n") << c.what;
    EXPECT_EQ(FreeMemory(), before) << c.what;
  }
}
}  // namespace
}  // namespace asset_test
