// Skeletons: the "SKEL" reader against the writer, the bind pose, refused chunks, skinning and
// articulation from a pose, bone transforms, the upload and copies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "Assets/Animation.h"
#include "Assets/Skeleton.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"
#include "Tools/AssetWriter/SkeletonWriter.h"

namespace asset_test {
namespace {
// Encodes a small four-bone leg, reads it back and checks the matrices that CSkeleton derives from
// it. Reading gives inverse and bind matrices; from there a pose goes either through
// ComputeSkinningData and then UploadSkeleton, or through ComputeArticulationData. The expected
// matrices are built by hand from translations, quarter turns and products, where the left factor
// is applied first. Several calls rewrite the skinning matrices in place, so the tests copy or
// compute what they need beforehand. The value here is the sine and cosine of 45 degrees, which as
// z and scalar of a quaternion make a quarter turn about z.
const f32 kHalf = std::sqrt(0.5f);

// EXPECT lets the loops run on, so a failure lists all the elements that differ, not just the
// first.
void ExpectNear(const CMtx4x4f& a, const CMtx4x4f& b, const char* what) {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(a.Element(r, c), b.Element(r, c), 1e-5f) << what << " element " << r << "," << c;
    }
  }
}

// Works on a copy, leaving both arguments as they were. In the product a acts first and b second,
// so local x parent x world is written from left to right.
CMtx4x4f Times(const CMtx4x4f& a, const CMtx4x4f& b) {
  CMtx4x4f m = a;
  m.PostMultiply(b);
  return m;
}

// Relies on a default matrix being the identity; the translation is its last row.
CMtx4x4f Translation(f32 x, f32 y, f32 z) {
  CMtx4x4f m;
  m.mTrans = CVec4f(x, y, z, 1.0f);
  return m;
}

class SkeletonTest : public CAssetTest {
 protected:
  // False may come from opening, descending or reading. The test of refused chunks therefore does
  // the first two steps itself, to be sure it is Read that refuses.
  bool ReadSkeleton(const std::string& skel, CSkeleton& skeleton) {
    CRiffInfo chunk;
    return Open(skel, true, "skel.vqd") && Descend(chunk, "SKEL") && skeleton.Read(m_Riff, &chunk);
  }
  // hip (root, at (1, 2, 3)), knee (child of hip, at (0, 1, 0)), and foot listing the
  // later toe as parent, toe a child of knee turned a quarter about z.
  static std::vector<SBoneSource> Leg() {
    const u32 hip = CStringToID("hip"), knee = CStringToID("knee"), foot = CStringToID("foot"),
              toe = CStringToID("toe");
    // Parents are given by name hash, with 0 for none, and the reader turns them into indices.
    return {{hip, 0, CVec3f(1, 2, 3), CQuat()},
            {knee, hip, CVec3f(0, 1, 0), CQuat()},
            {foot, toe, CVec3f(5, 0, 0), CQuat(0, 0, kHalf, kHalf)},
            {toe, knee, CVec3f(0, 0, 2), CQuat(0, 0, kHalf, kHalf)}};
  }
};

TEST_F(SkeletonTest, ReadBuildsTheBindPoseInOneAlignedBlock) {
  CSkeleton skeleton;
  ASSERT_TRUE(ReadSkeleton(gEncodeSkeleton(Leg()), skeleton));
  ASSERT_EQ(skeleton.m_NumBones, 4u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(skeleton.m_pInverseMatrices) % 64, 0u);
  // One block holds four arrays of one matrix per bone, then the bone list. With 4 bones they
  // start at matrices 0, 4, 8, 12 and 16.
  EXPECT_EQ(skeleton.m_pSkinningMatrices, skeleton.m_pInverseMatrices + 4);
  EXPECT_EQ(skeleton.m_pWorldspaceMatrices, skeleton.m_pInverseMatrices + 8);
  EXPECT_EQ(skeleton.m_pTransformMatrices, skeleton.m_pInverseMatrices + 12);
  EXPECT_EQ(static_cast<void*>(skeleton.m_pBoneList), static_cast<void*>(skeleton.m_pInverseMatrices + 16));
  const std::vector<SBoneSource> leg = Leg();
  // The foot has no parent index although it names the toe, because the toe comes later in the
  // list and is unknown when the foot is read.
  const u32 parents[4] = {0xFFFFFFFF, 0, 0xFFFFFFFF, 1};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(skeleton.m_pBoneList[i].name, leg[i].name);
    EXPECT_EQ(skeleton.m_pBoneList[i].uParentIndex, parents[i]) << i;
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(skeleton.m_pBoneList[i].originalTranslation.mAxis[k], leg[i].translation.mAxis[k]);
    }
    ExpectNear(Times(skeleton.m_pInverseMatrices[i], skeleton.m_pSkinningMatrices[i]), CMtx4x4f(), "inverse x bind");
    ExpectNear(skeleton.m_pTransformMatrices[i], CMtx4x4f(), "transform");
  }
  ExpectNear(skeleton.m_pSkinningMatrices[1], Translation(1, 3, 3), "child: (0, 1, 0) plus the hip's translation");
  // The foot came before its parent: its bind matrix stays local.
  CMtx4x4f quarter;
  quarter.SetRotationFromQuat(CQuat(0, 0, kHalf, kHalf));
  CMtx4x4f foot = quarter;
  foot.mTrans = CVec4f(5, 0, 0, 1);
  ExpectNear(skeleton.m_pSkinningMatrices[2], foot, "foot");
  CMtx4x4f toe = quarter;
  // The toe's (0, 0, 2) is added to the knee's bind place (1, 3, 3), which itself is (0, 1, 0)
  // plus the hip's (1, 2, 3).
  toe.mTrans = CVec4f(1, 3, 5, 1);
  ExpectNear(skeleton.m_pSkinningMatrices[3], toe, "toe");
  EXPECT_EQ(skeleton.GetParentIndex(3), 1u);
  // An index past the end, even the "no parent" value itself, gives 0. That is also a real bone's
  // index, so the result alone doesn't tell a caller that the index was bad.
  EXPECT_EQ(skeleton.GetParentIndex(skeleton.m_NumBones), 0u);
  EXPECT_EQ(skeleton.GetParentIndex(0xFFFFFFFF), 0u);
  skeleton.Release();
  EXPECT_EQ(skeleton.m_pInverseMatrices, nullptr);
  EXPECT_EQ(skeleton.m_pBoneList, nullptr);
}

TEST_F(SkeletonTest, ChunksTooShortForTheirBonesAreRefusedLeavingNothing) {
  const std::string leg = gEncodeSkeleton(Leg());
  // Drops the chunk's id and size, 8 bytes, so that data starts at the bone count and substr(4) at
  // the first bone.
  const std::string data = leg.substr(8);
  const struct {
    const char* what;
    std::string chunk;
  } cases[] = {
      {"empty", RiffChunk("SKEL", "")},
      {"count only", RiffChunk("SKEL", RiffLittleEndian(1))},
      {"one bone short", RiffChunk("SKEL", data.substr(0, data.size() - 1))},
      {"count past the chunk", RiffChunk("SKEL", RiffLittleEndian(0x10000000) + data.substr(4))},
      {"count wraps the size", RiffChunk("SKEL", RiffLittleEndian(0x71C71C72) + data.substr(4))},
  };
  for (const auto& c : cases) {
    CRiffInfo chunk;
    ASSERT_TRUE(Open(c.chunk, true, "skel.vqd") && Descend(chunk, "SKEL")) << c.what;
    // Taken after the chunk is open, so that the later comparison measures Read alone. The
    // skeleton is still alive then, so its destructor cannot hide a block left behind.
    const u32 before = FreeMemory();
    CSkeleton skeleton;
    EXPECT_FALSE(skeleton.Read(m_Riff, &chunk)) << c.what;
    EXPECT_EQ(skeleton.m_pInverseMatrices, nullptr) << c.what;
    EXPECT_EQ(FreeMemory(), before) << c.what;
  }
  CSkeleton none;
  // A count of zero is a valid skeleton, unlike the empty chunk above, which has no count at all.
  EXPECT_TRUE(ReadSkeleton(gEncodeSkeleton({}), none));
  EXPECT_EQ(none.m_NumBones, 0u);
}

TEST_F(SkeletonTest, SkinningFollowsThePoseAndResetsBoneTransforms) {
  CSkeleton skeleton;
  ASSERT_TRUE(ReadSkeleton(gEncodeSkeleton(Leg()), skeleton));
  const CMtx4x4f bindToe = skeleton.m_pSkinningMatrices[3];
  CAnimation pose;
  // One bone fewer than the skeleton has, to show that bones past the pose are left alone.
  pose.CreateEmptyAnim(3);
  pose.m_pKeyFrameList[0].pTransformListUnpacked[0].position = CVec3f(10, 0, 0);
  pose.m_pKeyFrameList[0].pTransformListUnpacked[1].position = CVec3f(0, 2, 0);
  pose.m_pKeyFrameList[0].pTransformListUnpacked[1].rotation = CQuat(0, 0, kHalf, kHalf);
  const CMtx4x4f world = Translation(0, 0, 100);
  const CMtx4x4f scale = CMtx4x4f().SetScale(2, 2, 2);
  const CMtx4x4f shift = Translation(0, 0, 7);
  skeleton.TransformBone(0, scale, true);
  skeleton.TransformBone(1, scale, false);
  // Passing false multiplies onto what the bone already holds, so the scale comes first and the
  // shift second.
  skeleton.TransformBone(1, shift, false);
  ExpectNear(skeleton.m_pTransformMatrices[1], Times(scale, shift), "both transforms multiplied");
  skeleton.ComputeSkinningData(&pose, world);
  ExpectNear(skeleton.m_pSkinningMatrices[0], Translation(10, 0, 0), "bone 0 takes no transform");
  CMtx4x4f knee;
  knee.SetRotationFromQuat(CQuat(0, 0, kHalf, kHalf));
  knee.mTrans = CVec4f(10, 2, 0, 1);
  // The knee's translation is (0, 2, 0) plus the hip's (10, 0, 0). Scaling makes it (20, 4, 0) and
  // the shift (20, 4, 7); the world matrix then takes it to z = 107 in the worldspace matrix
  // alone.
  ExpectNear(skeleton.m_pSkinningMatrices[1], Times(Times(knee, scale), shift), "local x parent x transform");
  ExpectNear(skeleton.m_pWorldspaceMatrices[1], Times(skeleton.m_pSkinningMatrices[1], world), "worldspace");
  ExpectNear(skeleton.m_pTransformMatrices[0], scale, "bone 0 keeps its transform");
  ExpectNear(skeleton.m_pTransformMatrices[1], CMtx4x4f(), "bone 1's is reset");
  // The pose has three bones: the toe keeps its bind matrix, the foot (a root) is posed.
  ExpectNear(skeleton.m_pSkinningMatrices[2], CMtx4x4f(), "foot from an identity pose");
  ExpectNear(skeleton.m_pSkinningMatrices[3], bindToe, "toe untouched");
  EXPECT_EQ(skeleton.m_bNeedsSkinningMatrixUpdate, 1);
  skeleton.Release();
}

TEST_F(SkeletonTest, UploadLeavesInverseTimesSkinningTransposedOnce) {
  CSkeleton skeleton;
  ASSERT_TRUE(ReadSkeleton(gEncodeSkeleton(Leg()), skeleton));
  CAnimation pose;
  pose.CreateEmptyAnim(4);
  pose.m_pKeyFrameList[0].pTransformListUnpacked[0].position = CVec3f(1, 2, 3);
  pose.m_pKeyFrameList[0].pTransformListUnpacked[1].position = CVec3f(0, 1, 4);
  skeleton.ComputeSkinningData(&pose, CMtx4x4f());
  // Worked out before the upload, which overwrites the skinning matrices it reads.
  CMtx4x4f expected[4];
  for (u32 i = 0; i < 4; ++i) {
    const CMtx4x4f m = Times(skeleton.m_pInverseMatrices[i], skeleton.m_pSkinningMatrices[i]);
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        expected[i].Element(r, c) = m.Element(c, r);
      }
    }
  }
  skeleton.UploadSkeleton();
  EXPECT_EQ(skeleton.m_bNeedsSkinningMatrixUpdate, 0);
  // A second upload must do nothing, as the flag is now 0. Without that guard the finished
  // matrices would be multiplied and transposed again.
  skeleton.UploadSkeleton();
  for (u32 i = 0; i < 4; ++i) {
    ExpectNear(skeleton.m_pSkinningMatrices[i], expected[i], "uploaded");
  }
  // The knee moved by (0, 0, 4) from its bind place: its column 3 carries that shift.
  EXPECT_NEAR(skeleton.m_pSkinningMatrices[1].Element(2, 3), 4.0f, 1e-5f);
  EXPECT_NEAR(skeleton.m_pSkinningMatrices[1].Element(3, 2), 0.0f, 1e-5f);
  skeleton.Release();
}

TEST_F(SkeletonTest, ArticulationFromTheBindPoseGivesTheWorldMatrix) {
  CSkeleton skeleton;
  ASSERT_TRUE(ReadSkeleton(gEncodeSkeleton(Leg()), skeleton));
  const CMtx4x4f world = Translation(3, 0, -1);
  // Without a pose all bones get the world matrix as it stands.
  skeleton.ComputeArticulationData(world, nullptr);
  for (u32 i = 0; i < 4; ++i) {
    ExpectNear(skeleton.m_pWorldspaceMatrices[i], world, "unposed");
  }
  CAnimation pose;
  pose.CreateEmptyAnim(4);
  const std::vector<SBoneSource> leg = Leg();
  for (u32 i = 0; i < 4; ++i) {
    pose.m_pKeyFrameList[0].pTransformListUnpacked[i].position = leg[i].translation;
    pose.m_pKeyFrameList[0].pTransformListUnpacked[i].rotation = leg[i].rotation;
  }
  pose.m_pKeyFrameList[0].pTransformListUnpacked[1].position = CVec3f(0, 1, 6);
  skeleton.TransformBone(0, Translation(0, 5, 0), true);
  skeleton.ComputeArticulationData(world, &pose);
  ExpectNear(skeleton.m_pWorldspaceMatrices[0], Times(Translation(0, 5, 0), world), "bone 0 with its transform");
  // The hip's transform doesn't reach its child: the knee shows its own move of 6 and the world
  // matrix, with no trace of the 5 along y. The inverse bind matrix is already included, so an
  // unmoved bone would give just the world matrix.
  ExpectNear(skeleton.m_pWorldspaceMatrices[1], Times(Translation(0, 0, 6), world), "knee moved");
  ExpectNear(skeleton.m_pWorldspaceMatrices[3], Times(Translation(0, 0, 6), world), "toe follows the knee");
  // ComputeSkinningData resets the transforms it uses, but articulation leaves them in place for
  // the next call.
  ExpectNear(skeleton.m_pTransformMatrices[0], Translation(0, 5, 0), "not reset");
  skeleton.Release();
}

TEST_F(SkeletonTest, CopiesOwnTheirBlockAndRemappedBonesAreTransformed) {
  CSkeleton source;
  ASSERT_TRUE(ReadSkeleton(gEncodeSkeleton(Leg()), source));
  CSkeleton copy;
  copy.Clone(&source);
  ASSERT_EQ(copy.m_NumBones, 4u);
  EXPECT_NE(copy.m_pInverseMatrices, source.m_pInverseMatrices);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(copy.m_pBoneList[i].uParentIndex, source.m_pBoneList[i].uParentIndex);
    ExpectNear(copy.m_pSkinningMatrices[i], source.m_pSkinningMatrices[i], "copied");
  }
  // Indexed by the caller's bone number and holding the skeleton's own, so 0 means bone 3 and 1
  // stays 1.
  const s32 remap[2] = {3, 1};
  copy.m_pBoneRemapTable = remap;
  copy.m_uRemappedBoneCount = 2;
  copy.TransformBone(0, Translation(1, 0, 0), true);
  ExpectNear(copy.m_pTransformMatrices[3], Translation(1, 0, 0), "bone 0 remapped to 3");
  ExpectNear(copy.m_pTransformMatrices[0], CMtx4x4f(), "bone 0 itself");
  // The table has two entries, so 2 is the first index out of range. A death test runs the call in
  // a child process, which leaves this copy usable afterwards.
  EXPECT_DEATH(copy.TransformBone(2, CMtx4x4f(), true), "remap");
  // The table is a local array that the copy merely points to, so it is detached before the
  // release.
  copy.m_pBoneRemapTable = nullptr;
  copy.Release();
  source.Release();
}

TEST_F(SkeletonTest, APoseWithMoreBonesOrNoneStops) {
  CSkeleton skeleton;
  ASSERT_TRUE(ReadSkeleton(gEncodeSkeleton(Leg()), skeleton));
  CAnimation pose;
  pose.CreateEmptyAnim(5);
  // Five bones against four stops the program, while a pose with fewer bones is accepted.
  EXPECT_DEATH(skeleton.ComputeSkinningData(&pose, CMtx4x4f()), "pose of 5 bones");
  EXPECT_DEATH(skeleton.ComputeSkinningData(nullptr, CMtx4x4f()), "no pose");
  skeleton.Release();
}
}  // namespace
}  // namespace asset_test
