// Models: model files read back against the writer, the sequential-geometry shortcut, the
// container's search order, refused files, the two passes and skinning, hiding, clones,
// articulation, selective loads and the asset manager's geometry loads.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "Assets/Animation.h"
#include "Assets/AssetIndex.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Assets/SceneLights.h"
#include "Assets/Skeleton.h"
#include "System/KYVGfx/LightManager.h"
#include "Table/Table.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"
#include "Tools/AssetWriter/IndexWriter.h"

namespace asset_test {
namespace {
// Builds model files from an SModelSource, writes them to disk, reads them through CModel or the
// asset manager, and checks the fields, the draws and the heap. Most tests start from TableSource,
// swap its meshes for Part and compare the result by Names or Draws. Write's default name is
// model.vqd, so tests keep replacing one file, while CModel remembers in static members where the
// next geometry of the last file starts. The fixture clears that memory between tests. A test that
// draws a model sets its parent cull result first, since no scene does it.
const u32 kOpaque = 0xFFFFFFFF;

// Two textures, the second see-through; material 0 on slot 0, material 1 on slot 1; meshes
// "top" (material 0) and "rail" (material 1); bones "root" and "top" at (0, 2, 0).
SModelSource TableSource() {
  // Both materials and all vertex colours are opaque, so the alpha of 0x80 in the glass texture is
  // the only thing that sends "rail" to the alpha pass. Bones name their parent here; reading
  // turns the name into an index.
  SModelSource model;
  model.textures = {{"Models/felt.png", Png(0x30A040FF)}, {"glass.png", Png(0x80808080)}};
  model.materials = {Material({Stage(0, kOpaque)}), Material({Stage(1, kOpaque)})};
  model.bones = {{CStringToID("root"), 0, CVec3f(0, 0, 0), CQuat()}, {CStringToID("top"), CStringToID("root"), CVec3f(0, 2, 0), CQuat()}};
  model.meshes = {Grid(3, 2, kOpaque, "top"), Grid(2, 2, kOpaque, "rail")};
  // Grid puts its strip on material 0, so the second mesh has to be moved to material 1 by hand.
  model.meshes[1].groups[0].material = 1;
  return model;
}

// A mesh of that name on material 0, skinned wholly to bone "top" when skinned.
SMeshSource Part(const char* name, bool skinned = false) {
  // The skinned form needs a model with a bone "top", as TableSource has; in another skeleton the
  // weight would name no bone.
  SMeshSource mesh = Grid(2, 2, kOpaque, name);
  if (skinned) {
    mesh.weights = std::vector<SWeightSource>(mesh.vertices.size(), SWeightSource{{CStringToID("top"), 1.0f}});
  }
  return mesh;
}

class ModelTest : public CAssetTest {
 protected:
  void TearDown() override {
    // The statics outlive a test, and the next one writes other bytes under the same file name. A
    // remembered offset would make its read seek into the middle of the new file.
    CModel::m_LastFile = CModel::m_NextSequentialGeom = CModel::m_NextSequentialGeomOffset = 0;
    CAssetTest::TearDown();
  }
  // The draws of one pass.
  std::vector<GXRecorder::Draw> Draws(CModel& model, bool alpha) {
    // Leaves the cull result to the caller, which sets m_eParentCullResult on the model before the
    // first call.
    Commands();
    Recorder().draws.clear();
    model.Render(alpha);
    GXDrawDone();
    std::vector<GXRecorder::Draw> draws = Recorder().draws;
    Recorder().Clear();
    return draws;
  }
  // The meshes' names, "-" for one not among the test's names.
  static std::string Names(const CModel& model) {
    // Meshes keep only a hashed name, so it is matched against this list. A mesh name that a test
    // passes through Names has to be added here, or it shows as "-".
    static const char* const s_aKnown[] = {"top", "rail", "a", "b", "lid", "base", "g0", "g1", "g2"};
    std::string names;
    for (u32 i = 0; i < model.m_NumSubGeoms; ++i) {
      std::string name = "-";
      for (const char* known : s_aKnown) {
        if (CStringToID(known) == model.m_pSubGeomList[i].m_Name) {
          name = known;
        }
      }
      names += (i == 0 ? "" : " ") + name;
    }
    return names;
  }
};

TEST_F(ModelTest, AGeometryReadsBackAsWritten) {
  SModelSource source = TableSource();
  // Six lists for the six vertices of the 3 x 2 grid; a different number would make the mesh be
  // refused.
  source.meshes[0].weights = std::vector<SWeightSource>(6, SWeightSource{{CStringToID("top"), 1.0f}});
  Write(gEncodeModel(source));
  const u32 before = FreeMemory();
  {
    CModel model;
    ASSERT_TRUE(model.ReadFromFile("model.vqd", 0));
    EXPECT_EQ(model.m_Name, CStringToID("model.vqd"));
    ASSERT_NE(model.m_pTexDictionary, nullptr);
    EXPECT_EQ(model.m_pTexDictionary->m_NumTextures, 2u);
    // The directory and the extension are cut off: "Models/felt.png" is registered as "felt".
    EXPECT_EQ(model.m_pTexDictionary->m_pTextureList[0].m_Name, CStringToID("felt"));
    EXPECT_TRUE(model.m_pTexDictionary->m_pTextureList[1].m_bIsLoaded);
    ASSERT_NE(model.m_pSkeleton, nullptr);
    EXPECT_EQ(model.m_pSkeleton->m_NumBones, 2u);
    EXPECT_EQ(model.m_pSkeleton->m_pBoneList[1].uParentIndex, 0u);
    ASSERT_NE(model.m_pMaterialList, nullptr);
    EXPECT_EQ(model.m_pMaterialList->m_NumMaterials, 2u);
    EXPECT_EQ(model.m_pMaterialList->m_pTextureDictionary, model.m_pTexDictionary);
    EXPECT_EQ(Names(model), "top rail");
    EXPECT_EQ(model.m_pSubGeomList[0].m_VertexBuffer.m_NumVertices, 6u);
    EXPECT_EQ(model.m_pSubGeomList[1].m_pMaterialList, model.m_pMaterialList);
    // One skinned mesh is enough to make the whole model skinned; "rail" has no weights.
    EXPECT_TRUE(model.m_bIsSkinned);
    // Mesh 0 opaque only, mesh 1 alpha only: bits 10 01.
    EXPECT_EQ(model.m_setMeshOpaqueAlpha.m_pData[0] & 0xF0, 0x90);
    EXPECT_TRUE(model.m_bHasOpaque && model.m_bHasAlpha);
    ASSERT_NE(model.m_pAnimPose, nullptr);
    EXPECT_EQ(model.m_pAnimPose->m_NumBones, 2u);
    // A fresh model has both flags raised, so its first suitable Render gathers the visible meshes
    // and skins them.
    EXPECT_TRUE(model.m_bGeomListVolatile && model.m_bNeedsSoftwareSkinning);
    EXPECT_FALSE(model.m_bIsAClone || model.m_bIsArticulated);
  }
  // The inner block destroys the model before this measurement.
  EXPECT_EQ(FreeMemory(), before) << "destroying the model frees all it read";
}

TEST_F(ModelTest, GeometriesReadInOrderSeekStraightToTheNext) {
  std::vector<SModelSource> geometries(3, TableSource());
  const char* names[] = {"g0", "g1", "g2"};
  for (int i = 0; i < 3; ++i) {
    geometries[i].meshes = {Part(names[i])};
  }
  std::string file = gEncodeModelFile(geometries);
  Write(file);
  CModel g0;
  ASSERT_TRUE(g0.ReadFromFile("model.vqd", 0));
  EXPECT_EQ(Names(g0), "g0");
  // Geometry 0's list no longer counts as one: only a fresh scan would notice.
  const size_t first = file.find("CLMP");
  // Renames the first list in place, so the offsets behind it stay valid. A scan from the start
  // would now count g1 as geometry 0 and g2 as geometry 1.
  file[first + 3] = 'Q';
  Write(file);
  CModel g1, g2, again;
  // Geometry 1 is the one after the last read, so the remembered offset is used and the damaged
  // list is not looked at.
  ASSERT_TRUE(g1.ReadFromFile("model.vqd", 1));
  ASSERT_TRUE(g2.ReadFromFile("model.vqd", 2));
  EXPECT_EQ(Names(g1) + " " + Names(g2), "g1 g2") << "each seeks past the one read before";
  EXPECT_EQ(CModel::m_NextSequentialGeom, 3u);
  // The next in order would be 3, so asking for 1 scans again. The scan passes over the damaged
  // list, and the second one it counts is g2.
  ASSERT_TRUE(again.ReadFromFile("model.vqd", 1));
  EXPECT_EQ(Names(again), "g2") << "out of order rescans from the start";
}

TEST_F(ModelTest, AGeometryWithoutItsDictionaryLosesEverythingAfterIt) {
  const SModelSource source = TableSource();
  const std::string clump = gEncodeGeometry(source);
  const std::string texd = gEncodeTextureDictionary(source.textures);
  // Skips the 12 bytes of list header and then the dictionary, so the clump starts with what
  // should come second. The header is built anew, so the sizes agree and only the dictionary is
  // absent.
  Write(RiffForm("RIFF", "KYVD", RiffForm("LIST", "CLMP", clump.substr(12 + texd.size()))));
  CModel model;
  EXPECT_FALSE(model.ReadFromFile("model.vqd", 0));
  EXPECT_EQ(model.m_pTexDictionary, nullptr);
  EXPECT_EQ(model.m_pSkeleton, nullptr);
  EXPECT_EQ(model.m_pMaterialList, nullptr);
  EXPECT_EQ(model.m_NumSubGeoms, 0u);
}

TEST_F(ModelTest, MalformedFilesAreRefused) {
  const std::string good = gEncodeModel(TableSource());
  std::string bigCount = good, hugeCount = good, oneMore = good, forgedList = good;
  // Searched from "OBJS" onwards, so that a "num " chunk of an earlier list is not changed
  // instead.
  const size_t num = good.find("num ", good.find("OBJS"));
  // The count is little-endian and starts at num + 8, so a 1 in its second byte adds 256 to the 2
  // meshes.
  bigCount[num + 9] = 1;  // 258 meshes: more lists than the rest of LIST "OBJS" holds
  // 0x40000000 x 12 is exactly three times 2^32, so a 32-bit product would be 0 and pass any size
  // check. The length is given because the literal starts with zero bytes.
  hugeCount.replace(num + 8, 4, std::string("\x00\x00\x00\x40", 4));  // x 12 wraps 32 bits
  // LIST "OBJS" claiming 3.75 GB, with 300,000,000 meshes that would fit in it.
  forgedList.replace(good.find("OBJS") - 4, 4, std::string("\x00\x00\x00\xF0", 4));
  // 0x11E1A300 is 300,000,000; at 12 bytes for the smallest list that is 3.6 GB, less than the
  // 3.75 GB claimed. Only the real size of the file can expose it.
  forgedList.replace(num + 8, 4, std::string("\x00\xA3\xE1\x11", 4));
  // One mesh too many is a count that the bytes of the two real lists could still hold, so this
  // file is accepted.
  oneMore[num + 8] = 3;
  {
    Write(oneMore);
    CModel model;
    EXPECT_TRUE(model.ReadFromFile("model.vqd", 0));
    ASSERT_EQ(model.m_NumSubGeoms, 3u);
    EXPECT_EQ(model.m_pSubGeomList[2].m_VertexBuffer.m_NumVertices, 0u) << "a missing list leaves its mesh empty";
    model.m_eParentCullResult = CCameraFrustum::m_kAllIn;
    model.Render(false);  // the empty mesh has no materials to look at
    // The empty mesh is not hidden, so it counts as active although it has nothing to draw.
    EXPECT_EQ(model.m_NumActiveSubGeoms, 3u);
  }
  const struct {
    const char* what;
    std::string bytes;
    const char* file;
    unsigned long geom;
  } cases[] = {
      {"no such file", good, "absent.vqd", 0},
      {"not a model", RiffForm("RIFF", "WAVE", ""), "model.vqd", 0},
      {"no such geometry", good, "model.vqd", 1},
      {"more meshes than the list holds", bigCount, "model.vqd", 0},
      {"a count whose size wraps", hugeCount, "model.vqd", 0},
      {"a list and count beyond the file", forgedList, "model.vqd", 0},
      {"cut short", good.substr(0, good.size() - 40), "model.vqd", 0},
  };
  for (const auto& c : cases) {
    Write(c.bytes);
    CModel model;
    EXPECT_FALSE(model.ReadFromFile(c.file, c.geom)) << c.what;
    // A refused file may leave the meshes it really had, but a forged count must not remain in the
    // model, where later loops over the meshes would use it.
    EXPECT_LE(model.m_NumSubGeoms, 2u) << c.what;
  }
}

TEST_F(ModelTest, HidingAndShowingByName) {
  SModelSource source = TableSource();
  source.meshes = {Part("lid"), Part("lid"), Part("base")};
  Write(gEncodeModel(source));
  CModel model;
  ASSERT_TRUE(model.ReadFromFile("model.vqd", 0));
  // Lowered by hand, since reading raised it; otherwise the check after Hide would pass whether or
  // not Hide had done anything.
  model.m_bGeomListVolatile = 0;
  model.Hide(CStringToID("lid"));
  EXPECT_TRUE(model.m_pSubGeomList[0].m_bIsHidden);
  EXPECT_FALSE(model.m_pSubGeomList[1].m_bIsHidden) << "only the first mesh of the name";
  EXPECT_TRUE(model.m_bGeomListVolatile);
  model.m_bGeomListVolatile = 0;
  model.Hide(CStringToID("lid"));
  EXPECT_FALSE(model.m_bGeomListVolatile) << "hiding a hidden mesh again changes nothing";
  // Raised again because it was lowered for the previous check and the second Hide changed
  // nothing. Render needs it to count the visible meshes anew.
  model.m_bGeomListVolatile = 1;
  model.m_eParentCullResult = CCameraFrustum::m_kAllIn;
  model.Render(false);
  // The second "lid" and "base" remain, since Hide took only the first of the two lids.
  EXPECT_EQ(model.m_NumActiveSubGeoms, 2u);
  model.HideAll();
  model.Render(false);
  EXPECT_EQ(model.m_NumActiveSubGeoms, 0u);
  // Everything was hidden, so showing one mesh also has to bring the model's opaque flag back;
  // otherwise the pass would be skipped.
  model.Show(CStringToID("base"));
  EXPECT_TRUE(model.m_bHasOpaque);
  model.Render(false);
  EXPECT_EQ(model.m_NumActiveSubGeoms, 1u);
  EXPECT_EQ(model.GetMeshByName(CStringToID("none")), nullptr);
  EXPECT_EQ(model.GetMeshByName(CStringToID("base")), model.GetMesh(2));
}

TEST_F(ModelTest, EachPassDrawsOnlyItsOwnMeshesAndSkinningRunsOnce) {
  SModelSource opaqueSource = TableSource();
  opaqueSource.meshes = {Part("a"), Part("b")};
  Write(gEncodeModel(opaqueSource), "opaque.vqd");
  CModel opaque;
  ASSERT_TRUE(opaque.ReadFromFile("opaque.vqd", 0));
  opaque.m_eParentCullResult = CCameraFrustum::m_kAllIn;
  EXPECT_TRUE(Draws(opaque, true).empty()) << "an all-opaque model skips the alpha pass";
  EXPECT_EQ(Draws(opaque, false).size(), 2u);

  SModelSource alphaSource = TableSource();
  alphaSource.meshes = {Part("a", true)};
  // The texture of material 1 makes the only mesh translucent, so the opaque pass has nothing to
  // draw.
  alphaSource.meshes[0].groups[0].material = 1;
  Write(gEncodeModel(alphaSource), "alpha.vqd");
  CModel alpha;
  ASSERT_TRUE(alpha.ReadFromFile("alpha.vqd", 0));
  alpha.m_eParentCullResult = CCameraFrustum::m_kAllIn;
  ASSERT_TRUE(alpha.m_bIsSkinned);
  const CHWVertexBuffer& vb = alpha.m_pSubGeomList[0].m_VertexBuffer;
  // Keeps the unskinned vertices for comparison, since skinning writes over this array.
  const std::vector<SPackedPositionsNormals> bind(vb.m_pPNBuffer, vb.m_pPNBuffer + vb.m_NumVertices);
  // The bone moves from its bind place (0, 2, 0) to the pose's (0, 0, 0).
  alpha.FinishAnimation();
  EXPECT_TRUE(Draws(alpha, false).empty());
  EXPECT_TRUE(alpha.m_bNeedsSoftwareSkinning) << "the opaque pass has nothing of it to draw";
  EXPECT_EQ(Draws(alpha, true).size(), 1u);
  EXPECT_FALSE(alpha.m_bNeedsSoftwareSkinning) << "an all-alpha model skins in the alpha pass";
  EXPECT_NE(std::memcmp(bind.data(), vb.m_pPNBuffer, bind.size() * sizeof(bind[0])), 0) << "skinned to the moved model";
  const std::vector<SPackedPositionsNormals> skinned(vb.m_pPNBuffer, vb.m_pPNBuffer + vb.m_NumVertices);
  // Plants a value that another skinning would overwrite. It survives the second alpha pass, so
  // the vertices are skinned once per pose and not once per draw.
  vb.m_pPNBuffer[0].position[0] = 77;
  Draws(alpha, true);
  EXPECT_EQ(vb.m_pPNBuffer[0].position[0], 77) << "once a frame: not again until the next pose";
}

TEST_F(ModelTest, AModelLitByASetAsksForItsOwnOnlyWhenNoSceneSetIsCurrent) {
  Write(gEncodeModel(TableSource()));
  CModel model;
  ASSERT_TRUE(model.ReadFromFile("model.vqd", 0));
  model.m_eParentCullResult = CCameraFrustum::m_kAllIn;
  CreateLights();
  const u32 kTableSet = 0xBD09DA3F;
  model.m_LightSetID = kTableSet;
  // If the table's set were already current, the last check of this test would prove nothing.
  ASSERT_NE(CLightManager::gs_pCurrentLightSet->m_nSysID, kTableSet);
  CSceneLights scene;
  // A static pointer to a local: it has to be cleared before the test ends, and clearing it also
  // sets up the second half.
  CSceneLights::m_pCurrentLightSet = &scene;
  model.Render(false);
  EXPECT_NE(CLightManager::gs_pCurrentLightSet->m_nSysID, kTableSet) << "a scene set is current";
  EXPECT_EQ(scene.m_pCurrentBoundingSphere, &scene.m_BoundingSphere_NeverReadFromThis);
  // With a scene set current, rendering copies the mesh's sphere into the scene's own and points
  // to that, so the lights are chosen for the place of the mesh.
  EXPECT_FLOAT_EQ(scene.m_BoundingSphere_NeverReadFromThis.m_fRadius, model.m_pSubGeomList[0].m_BoundingSphere.m_fRadius)
      << "lights chosen for mesh 0's sphere";
  CSceneLights::m_pCurrentLightSet = nullptr;
  model.Render(false);
  EXPECT_EQ(CLightManager::gs_pCurrentLightSet->m_nSysID, kTableSet);
}

TEST_F(ModelTest, ClonesShareTheDictionaryAndCloneMeshesByName) {
  SModelSource source = TableSource();
  source.meshes = {Part("a"), Part("b"), Part("b")};
  Write(gEncodeModel(source));
  CModel model;
  ASSERT_TRUE(model.ReadFromFile("model.vqd", 0));
  // Hidden first, so that the clone shows whether hidden meshes are left out.
  model.Hide(CStringToID("a"));
  CModel* clone = model.CloneModel(false);
  EXPECT_EQ(Names(*clone), "b b") << "the visible meshes";
  EXPECT_TRUE(clone->m_bIsAClone);
  EXPECT_EQ(clone->m_pTexDictionary, model.m_pTexDictionary);
  EXPECT_NE(clone->m_pMaterialList, model.m_pMaterialList);
  EXPECT_EQ(clone->m_pSubGeomList[0].m_pMaterialList, clone->m_pMaterialList);
  EXPECT_EQ(clone->m_pAnimPose->m_NumBones, 2u);
  delete clone;
  // Read after the clone is deleted: a clone that freed the dictionary would leave this pointer
  // dangling. Its material list is its own and goes with it.
  EXPECT_EQ(model.m_pTexDictionary->m_NumTextures, 2u) << "the clone leaves the shared dictionary";
  // The death test runs in a child process, so the model can still be used afterwards.
  EXPECT_DEATH(model.CloneModel(true), "hidden");

  CTable names;
  names.AddSysIDToTail(CStringToID("a"));
  names.AddSysIDToTail(CStringToID("b"));
  names.AddSysIDToTail(CStringToID("unknown"));
  // The table's length fixes the number of slots, and meshes fill them in turn. Here "a" takes
  // one, the two meshes named "b" take two, and "unknown" finds none, which makes exactly three.
  CModel* parts = model.CloneModelSubGeoms(&names);
  ASSERT_EQ(parts->m_NumSubGeoms, 3u);
  EXPECT_EQ(Names(*parts), "a b b") << "hidden meshes are cloned too; a name twice fills two slots";
  delete parts;
  CTable two;
  two.AddSysIDToTail(CStringToID("a"));
  two.AddSysIDToTail(CStringToID("unknown"));
  two.AddSysIDToTail(CStringToID("x"));
  // Only "a" matches, so slot 0 is filled and the other two stay empty, with no vertices and the
  // name 0.
  parts = model.CloneModelSubGeoms(&two);
  ASSERT_EQ(parts->m_NumSubGeoms, 3u);
  EXPECT_EQ(parts->m_pSubGeomList[1].m_VertexBuffer.m_NumVertices, 0u) << "an unknown name leaves its slot empty";
  EXPECT_EQ(parts->m_pSubGeomList[2].m_Name, 0u);
  delete parts;
  CTable dup;
  dup.AddSysIDToTail(CStringToID("b"));
  // One entry gives one slot, although two meshes match. Without the stop the second would be
  // written past the end of the list.
  parts = model.CloneModelSubGeoms(&dup);
  EXPECT_EQ(Names(*parts), "b") << "a name that two meshes share stops at the list's size";
  delete parts;
  CTable bad;
  bad.AddIntegerToTail(3);
  EXPECT_DEATH(model.CloneModelSubGeoms(&bad), "not a SysID");
  EXPECT_DEATH(model.CloneModelSubGeoms(nullptr), "no list");
}

TEST_F(ModelTest, ArticulationBindsMeshesToBonesOnce) {
  SModelSource source = TableSource();
  source.meshes = {Part("top"), Part("root"), Part("loose")};
  Write(gEncodeModel(source));
  CModel model;
  ASSERT_TRUE(model.ReadFromFile("model.vqd", 0));
  model.SetArticulated(true);
  // A mesh is bound to the bone that has its name, whatever the order of the meshes: "top" is bone
  // 1 and "root" is bone 0. "loose" has no bone and gets 0xFFFF.
  EXPECT_EQ(model.m_pSubGeomList[0].m_uBoneIndexForArticulatedMesh, 1u);
  EXPECT_EQ(model.m_pSubGeomList[1].m_uBoneIndexForArticulatedMesh, 0u);
  EXPECT_EQ(model.m_pSubGeomList[2].m_uBoneIndexForArticulatedMesh, 0xFFFFu);
  // A mark that a new binding would overwrite. It has to be gone before the model is drawn,
  // because the skeleton has only two bones; switching off and on restores 1.
  model.m_pSubGeomList[0].m_uBoneIndexForArticulatedMesh = 7;
  model.SetArticulated(true);
  EXPECT_EQ(model.m_pSubGeomList[0].m_uBoneIndexForArticulatedMesh, 7u) << "bound only when switching on";
  model.SetArticulated(false);
  model.SetArticulated(true);
  EXPECT_EQ(model.m_pSubGeomList[0].m_uBoneIndexForArticulatedMesh, 1u);

  // Each mesh draws with its bone's world matrix; the unbound one with the model's.
  model.m_pAnimPose->m_pKeyFrameList[0].pTransformListUnpacked[1].position = CVec3f(0, 5, 0);
  model.FinishAnimation();
  // The matrix holds the move away from the bind pose, 5 - 2 = 3, and not the bone's own position,
  // which CalculateWSPositionOfBone gives below as 5.
  EXPECT_FLOAT_EQ(model.m_pSkeleton->m_pWorldspaceMatrices[1].mTrans.mAxis[1], 3.0f) << "posed at 5, bound at 2";
  model.m_eParentCullResult = CCameraFrustum::m_kAllIn;
  EXPECT_EQ(Draws(model, false).size(), 3u);
  EXPECT_FLOAT_EQ(model.CalculateWSPositionOfBone(1).mAxis[1], 5.0f);
  EXPECT_FLOAT_EQ(model.CalculateOSMatrixOfBone(1, false, true).mTrans.mAxis[1], 2.0f) << "-3 + 5";
}

TEST_F(ModelTest, ASelectiveLoadReadsOnlyTheSelectedMeshesAndTheirTextures) {
  const std::string file = gEncodeModel(TableSource());
  Write(file);
  SAssetIndexSource indexSource;
  std::string error;
  // The index is made from the same bytes as the model file, so that what it says of the file
  // agrees with it.
  ASSERT_TRUE(gIndexModel(std::vector<u8>(file.begin(), file.end()), indexSource, error)) << error;
  const std::vector<u8> idx = gEncodeAssetIndex(indexSource);
  Write(std::string(idx.begin(), idx.end()), "model.idx");
  CAssetIndex index;
  ASSERT_TRUE(index.ReadFromFile("model.idx"));
  ASSERT_TRUE(index.m_bIsLoaded);
  CTable selection;
  selection.AddInteger(CStringToID("rail"), 1);
  // The load has to give the same result whether it finds the meshes by itself or through the
  // index.
  const CAssetIndex* indices[] = {nullptr, &index};
  for (const CAssetIndex* pIndex : indices) {
    CModel model;
    ASSERT_TRUE(model.ReadSelectedMeshesFromFile("model.vqd", &selection, nullptr, pIndex, 0, false));
    EXPECT_EQ(Names(model), "rail") << (pIndex != nullptr ? "with" : "without") << " an index";
    ASSERT_NE(model.m_pTexDictionary, nullptr);
    // The dictionary keeps a slot for each texture of the file, loaded or not, because materials
    // refer to textures by slot: "rail" still uses slot 1.
    ASSERT_EQ(model.m_pTexDictionary->m_NumTextures, 2u);
    EXPECT_FALSE(model.m_pTexDictionary->m_pTextureList[0].m_bIsLoaded) << "the unselected mesh's texture";
    EXPECT_TRUE(model.m_pTexDictionary->m_pTextureList[1].m_bIsLoaded);
    EXPECT_EQ(model.m_pTexDictionary->m_pTextureList[0].m_Name, CStringToID("felt"));
    EXPECT_EQ(model.m_pMaterialList->m_pTextureDictionary, model.m_pTexDictionary);
    EXPECT_TRUE(model.m_bHasAlpha) << "the loaded texture's alpha counts";
  }

  CModel whole, copy;
  ASSERT_TRUE(whole.ReadFromFile("model.vqd", 0));
  // Selects from a model already in memory instead of a file, with the same outcome for meshes and
  // textures.
  ASSERT_TRUE(copy.CopySelectedMeshesFromMemory(&whole, CStringToID("copy"), &selection, nullptr, false));
  EXPECT_EQ(Names(copy), "rail");
  EXPECT_EQ(copy.m_Name, CStringToID("copy"));
  EXPECT_FALSE(copy.m_pTexDictionary->m_pTextureList[0].m_bIsLoaded);
  EXPECT_TRUE(copy.m_pTexDictionary->m_pTextureList[1].m_bIsLoaded);
  // Mesh 1 of the whole model has become mesh 0 of the copy, with indices of its own, so either
  // model can go first.
  EXPECT_NE(copy.m_pSubGeomList[0].m_VertexBuffer.m_pIndexBuffer, whole.m_pSubGeomList[1].m_VertexBuffer.m_pIndexBuffer);
}

TEST_F(ModelTest, TheAssetManagerLoadsRegistersAndReleasesModels) {
  Write(gEncodeModel(TableSource()), "Models/Table.vqd");
  CAssetManager& manager = *CAssetManager::s_pGlobalAssetManager;
  const u32 before = FreeMemory();
  // Only Table.vqd exists, so the load shows that the given extension is replaced. The index
  // file's name is built from the same stem.
  ASSERT_TRUE(manager.LoadGeometry("Models/Table.xyz", CStringToID("table"), 0, false, MeshHeap()));
  CGeometryAsset* record = manager.GetGeometry(CStringToID("table"), false);
  ASSERT_NE(record->m_pAsset, nullptr);
  EXPECT_EQ(Names(*static_cast<CModel*>(record->m_pAsset)), "top rail");
  EXPECT_STREQ(record->m_IndexFileName, "Models/Table_index.txt");
  // A name can be registered once, so a second load under it stops the program instead of
  // replacing the first model. A heap of 0 is refused in the same way.
  EXPECT_DEATH(manager.LoadGeometry("Models/Table.vqd", CStringToID("table"), 0, false, MeshHeap()), "identical names");
  EXPECT_DEATH(manager.LoadGeometry("Models/Table.vqd", CStringToID("other"), 0, false, 0), "no heap");

  CTable selection;
  selection.AddInteger(CStringToID("top"), 1);
  ASSERT_TRUE(manager.LoadPartialGeometry("Models/Table.vqd", CStringToID("top"), &selection, nullptr, nullptr, 0,
                                          MeshHeap(), false));
  EXPECT_EQ(Names(*static_cast<CModel*>(manager.GetGeometry(CStringToID("top"), false)->m_pAsset)), "top");
  // The source is the model registered above, so it has to stay loaded until the copy is made.
  ASSERT_TRUE(manager.LoadPartialGeometryFromMemory(static_cast<CModel*>(record->m_pAsset), CStringToID("copy"),
                                                    &selection, nullptr, false));
  EXPECT_NE(manager.GetGeometry(CStringToID("copy"), false)->m_pAsset, nullptr);

  EXPECT_FALSE(manager.LoadGeometry("Models/Absent.vqd", CStringToID("absent"), 0, false, MeshHeap()));
  EXPECT_FALSE(manager.LoadPartialGeometry("Models/Absent.vqd", CStringToID("absent"), &selection, nullptr, nullptr, 0,
                                           MeshHeap(), false));
  // With false as the second argument an unknown name yields the shared placeholder record instead
  // of an assertion, which shows that a failed load leaves no entry behind.
  EXPECT_EQ(manager.GetGeometry(CStringToID("absent"), false), &gs_GeomNoAssert) << "nothing registered";
  // "absent" was never registered and is released like the others: it must do nothing. The three
  // models together must give back all they took since the first load.
  for (const char* name : {"copy", "top", "table", "absent"}) {
    manager.ReleaseGeometry(CStringToID(name));
  }
  EXPECT_EQ(FreeMemory(), before);
}
}  // namespace
}  // namespace asset_test
