// Instanced objects: copies placed by a pose and tagged with their model, and the manager
// drawing each model once per copy of its tag.
#include <gtest/gtest.h>

#include "Assets/Animation.h"
#include "Assets/Model.h"
#include "System/KYVGfx/InstancedObject.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"
#include "Tools/ModelTool/CharacterGen.h"

namespace asset_test {
namespace {
// Covers CInstancedObject, which keeps a tag and a matrix for each copy, and the manager that
// draws registered models at those matrices. A copy is placed in two steps: ApplyPose takes its
// place from one bone of the pose, then FinishAnimation adds the object's world matrix. For
// drawing, the tag of a copy is matched with the ID a model was added under. The manager is
// shared, so TearDown cleans it up after each test.
class InstancedObjectTest : public CAssetTest {
 protected:
  void SetUp() override {
    CAssetTest::SetUp();
    if (!MemHeapExists(CStringToID("HeapRwAnimAnim"))) {
      MemAliasHeap(CStringToID("HeapRwAnimAnim"), STRATEGY_PERM, MeshHeap());
    }
  }
  void TearDown() override {
    CInstancedObjectManager::Get()->Cleanup();
    CAssetTest::TearDown();
  }
};

TEST_F(InstancedObjectTest, CopiesArePlacedByThePoseThenTheObject) {
  CInstancedObject stack;
  stack.Initialize(3);
  EXPECT_EQ(stack.GetNextIndexMatchingInfo(0, 0), 0) << "every copy starts untagged";
  SAnimationSource source;
  // One bone for each of the three copies.
  source.boneNames = {1, 2, 3};
  SBoneTransformUnpacked lifted;
  lifted.position = CVec3f(0, 1.5f, 0);
  lifted.rotation = CQuat(0.0f, 0.70710678f, 0.0f, 0.70710678f);
  source.keys = {{0.0f, {SBoneTransformUnpacked(), lifted, SBoneTransformUnpacked()}}};
  CAnimation pose;
  gBuildAnimation(source, CStringToID("stack"), pose);
  stack.ApplyPose(&pose, 0.0f);
  // Set before FinishAnimation, which combines it with the pose: copy 1 ends at x = 10 + 0 and y =
  // 0 + 1.5.
  stack.m_WorldMatrix.mTrans = CVec4f(10, 0, 0, 1);
  stack.FinishAnimation();
  EXPECT_FLOAT_EQ(stack.GetMatrix(1).mTrans.mAxis[0], 10.0f);
  EXPECT_FLOAT_EQ(stack.GetMatrix(1).mTrans.mAxis[1], 1.5f);
  CMtx4x4f turned;
  turned.SetRotationFromQuat(lifted.rotation);
  EXPECT_FLOAT_EQ(stack.GetMatrix(1).mRight.mAxis[2], turned.mRight.mAxis[2]) << "the copy's own rotation";
  EXPECT_FLOAT_EQ(stack.GetMatrix(2).mTrans.mAxis[0], 10.0f);

  stack.UpdateBoneInfo(2, 7);
  // The search includes its start index, so starting at 3, past the last copy, finds nothing.
  EXPECT_EQ(stack.GetNextIndexMatchingInfo(7, 0), 2);
  EXPECT_EQ(stack.GetNextIndexMatchingInfo(7, 3), -1);
  EXPECT_EQ(stack.GetNextIndexMatchingInfo(9, 0), -1);
  EXPECT_DEATH(stack.UpdateBoneInfo(3, 7), "CInstancedObject::UpdateBoneInfo: Bone number out of range!\n");
  EXPECT_DEATH(stack.GetMatrix(3), "CInstancedObject::GetMatrix - Index out of bounds!\n");
}

TEST_F(InstancedObjectTest, TheManagerDrawsEachModelOncePerCopyOfItsTag) {
  SModelSource source;
  source.textures = Textures({"chip.png"});
  source.materials = {Material({Stage(0)})};
  source.meshes = {Grid(2, 2)};
  Write(gEncodeModel(source));
  CModel red, blue;
  ASSERT_TRUE(red.ReadFromFile("model.vqd", 0));
  ASSERT_TRUE(blue.ReadFromFile("model.vqd", 0));
  red.m_eParentCullResult = blue.m_eParentCullResult = CCameraFrustum::m_kAllIn;

  CInstancedObjectManager& manager = *CInstancedObjectManager::Get();
  EXPECT_EQ(g_pInstancedObjectManager, &manager);
  manager.Initialize(2, 2);
  manager.AddModel(CStringToID("red"), &red, 10);
  manager.AddModel(CStringToID("blue"), &blue, 10);
  // A death test runs in a child process, so the manager here still holds just its two models.
  EXPECT_DEATH(manager.AddModel(CStringToID("green"), &red, 10), "more models than have been allocated");
  EXPECT_EQ(manager.GetModel(CStringToID("blue")), &blue);
  EXPECT_EQ(manager.GetModel(CStringToID("green")), nullptr);
  CInstancedObject* first = manager.GetNextInstancedObject();
  CInstancedObject* second = manager.GetNextInstancedObject();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(manager.GetNextInstancedObject(), nullptr);
  first->Initialize(3);
  second->Initialize(2);
  // Red is on copies 0 and 2 of the first object and copy 1 of the second, blue on one. The first
  // object's copy 1 stays untagged, so 5 copies give 4 draws.
  first->UpdateBoneInfo(0, CStringToID("red"));
  first->UpdateBoneInfo(2, CStringToID("red"));
  second->UpdateBoneInfo(1, CStringToID("red"));
  second->UpdateBoneInfo(0, CStringToID("blue"));
  for (CInstancedObject* object : {first, second}) {
    object->FinishAnimation();
  }
  // Written after FinishAnimation, which would otherwise overwrite it.
  second->m_pFinalBonePositions[1].mTrans = CVec4f(5, 6, 7, 1);
  Commands();
  Recorder().draws.clear();
  manager.RenderInstancedObjects();
  GXDrawDone();
  EXPECT_EQ(Recorder().draws.size(), 4u) << "three red copies and one blue";
  // Each model is moved from copy to copy as it is drawn, so it keeps the matrix of the last: z =
  // 7.
  EXPECT_FLOAT_EQ(red.m_WorldMatrix.mTrans.mAxis[2], 7.0f) << "the last red copy drawn was the second object's";
  Recorder().Clear();

  // The models are locals of this test, so the manager has to drop its pointers before they go.
  manager.Cleanup();
  EXPECT_FALSE(manager.m_bIsInitialized);
  EXPECT_EQ(manager.m_NumModels + manager.m_NumAllocatedModels + manager.m_NumInstancedObjects, 0u);
  EXPECT_EQ(manager.GetNextInstancedObject(), nullptr);
}
}  // namespace
}  // namespace asset_test
