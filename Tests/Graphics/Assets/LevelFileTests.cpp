// The sample level as ModelTool makes it from its recipe, read back by the engine's readers:
// the sky as model 0, the room's three world parts, the casino light set and the lamp glows,
// every surface facing into the room.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Assets/BillboardManager.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Assets/SceneLights.h"
#include "Assets/StaticWorld.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"
#include "Tools/ModelTool/LevelGen.h"

namespace asset_test {
namespace {
// A static mesh's vertex position.
CVec3f At(const CMesh& mesh, u32 i) {
  // Reads the static buffer without a range check, so i must be below m_NumVertices.
  const f32* p = mesh.m_VertexBuffer.m_pStaticVertexBuffer[i].position;
  return CVec3f(p[0], p[1], p[2]);
}

// Where the recipe and its sources lie in the source tree; kLevel is the path of the made file on
// the test disc.
const std::string kLevelDir = VORN_SOURCE_DIR "/Data/Levels/Sample";
const char kLevel[] = "Levels/Sample/Sample.vqd";

class LevelFileTest : public CAssetTest {
 protected:
  // These are static members, which outlive the fixture, so they are zeroed here or one test's
  // reads would carry over into the next.
  void TearDown() override {
    CStaticWorld::m_LastFile = CStaticWorld::m_NextSequentialWorld = CStaticWorld::m_NextSequentialWorldOffset = 0;
    CModel::m_LastFile = CModel::m_NextSequentialGeom = CModel::m_NextSequentialGeomOffset = 0;
    CAssetTest::TearDown();
  }
  // Makes the level from the recipe in the source tree. The checks are EXPECT because gtest's
  // ASSERT cannot be used in a function that returns a value, so after a failure the bytes still
  // come back.
  static std::string Encode() {
    std::ifstream in(kLevelDir + "/Sample.model");
    std::stringstream text;
    text << in.rdbuf();
    SMeshGenParams recipe;
    std::string bytes, error;
    EXPECT_TRUE(gParseMeshGenParams(text.str(), recipe, error)) << error;
    EXPECT_TRUE(gEncodeLevel(recipe, kLevelDir, bytes, error)) << error;
    EXPECT_EQ(recipe.out, kLevel);
    return bytes;
  }
  // Every vertex's normal points toward the point.
  static void ExpectFacing(const CMesh& mesh, const CVec3f& toward, const char* what) {
    const CHWVertexBuffer& vb = mesh.m_VertexBuffer;
    // Without this a mesh with no vertices would pass the loop unchecked. A failed ASSERT leaves
    // this function, not the calling test.
    ASSERT_GT(vb.m_NumVertices, 0u) << what;
    for (u32 i = 0; i < vb.m_NumVertices; ++i) {
      const s16* n = vb.m_pStaticVertexBuffer[i].normal;
      // The stored shorts are not scaled to length one; the check needs just the sign of the dot
      // product, which scaling does not change.
      const CVec3f normal(n[0], n[1], n[2]);
      ASSERT_GT(gDot(normal, toward - At(mesh, i)), 0.0f) << what << " vertex " << i;
    }
  }
};

TEST_F(LevelFileTest, TheSampleLevelHoldsSkyRoomLightsAndGlows) {
  const std::string bytes = Encode();
  EXPECT_EQ(bytes, Encode()) << "reproducible";
  Write(bytes, kLevel);

  CModel sky;
  ASSERT_TRUE(sky.ReadFromFile(kLevel, 0)) << "the sky is model 0";
  ASSERT_EQ(sky.m_NumSubGeoms, 1u);
  EXPECT_NEAR(sky.m_pSubGeomList[0].m_BoundingSphere.m_fRadius, 1500.0f, 80.0f);
  ExpectFacing(sky.m_pSubGeomList[0], CVec3f(0.0f, 0.0f, 0.0f), "the dome is seen from inside");
  CModel none;
  EXPECT_FALSE(none.ReadFromFile(kLevel, 1)) << "one model";

  // The floor's part also holds the poker table and the dealer's view of it.
  const u32 kTable = 0x8FD899A2, kDealView = 0x0832840E;
  // The outer index is the world part's number and the inner order is the order of its meshes,
  // both compared by index below.
  const std::vector<std::vector<u32>> parts = {
      {CStringToID("Floor"), kTable, kDealView},
      {CStringToID("WallBack"), CStringToID("WallFront"), CStringToID("WallLeft"), CStringToID("WallRight")},
      {CStringToID("BarCounter")}};
  const u32 kTextures[] = {4, 1, 1};
  // Above the middle of the floor, inside the room.
  const CVec3f centre(0.0f, 150.0f, 0.0f);
  // Goes one past the last part: at 3 the read must fail, and the break comes before parts[3] or
  // kTextures[3] would be read.
  for (u32 part = 0; part < 4; ++part) {
    CStaticWorld world;
    if (part == parts.size()) {
      EXPECT_FALSE(world.ReadFromFile(kLevel, part)) << "three world parts";
      break;
    }
    ASSERT_TRUE(world.ReadFromFile(kLevel, part)) << part;
    ASSERT_EQ(world.GetNumSubObjects(), parts[part].size()) << part;
    ASSERT_NE(world.m_pMaterialList, nullptr);
    EXPECT_EQ(world.m_pTexDictionary->m_NumTextures, kTextures[part]);
    for (u32 i = 0; i < parts[part].size(); ++i) {
      const CMesh& mesh = world.m_pSubObjectList[i];
      const char* name = GetStringFromSysID(parts[part][i]);
      EXPECT_EQ(mesh.m_Name, parts[part][i]);
      // The bits go in steps of three per mesh, the first of them for opaque: mesh 2 is tested at
      // bit 6.
      EXPECT_TRUE(world.m_setMeshOpaqueAlphaUvanim.Test(3 * i)) << name << " is opaque";
      // The table, the dealer's view and the bar counter stand inside the room, so their normals
      // need not point to its middle. The bounds check below still covers them.
      if (part < 2 && parts[part][i] != kTable && parts[part][i] != kDealView) {
        ExpectFacing(mesh, centre, name);
      }
      for (u32 v = 0; v < mesh.m_VertexBuffer.m_NumVertices; ++v) {
        const CVec3f p = At(mesh, v);
        ASSERT_TRUE(p.mAxis[0] >= -600.0f && p.mAxis[0] <= 600.0f && p.mAxis[1] >= 0.0f && p.mAxis[1] <= 300.0f &&
                    p.mAxis[2] >= -500.0f && p.mAxis[2] <= 500.0f)
            << name << " stays in the room, vertex " << v;
      }
    }
  }

  // The light set's read takes no heap argument, unlike the glows' read further down, so the heap
  // is set on the asset manager beforehand.
  CAssetManager::s_pGlobalAssetManager->SetLightsetAllocDesc({MeshHeap()});
  CSceneLights lights;
  ASSERT_TRUE(lights.ReadFromFile(kLevel, 0)) << "the light set is in the level file";
  ASSERT_EQ(lights.m_NumLights, 3u);
  EXPECT_NEAR(lights.m_AmbientColor.mAxis[0], 70.0f / 255.0f, 1e-4f) << "the casino light set";
  EXPECT_EQ(lights.GetLightByIndex(2)->type, CSceneLights::kTypeSpot);

  CBillboardList glows;
  ASSERT_TRUE(glows.ReadFromFile(kLevel, 0, MeshHeap()));
  ASSERT_EQ(glows.m_NumBillboards, 6u) << "six lamp glows";
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(glows.m_pBillboards[i].position.mAxis[1], 260.0f) << "under the ceiling line";
  }
  glows.Release();
}

// One recipe is mended source by source, so each call gets past the previous fault and stops at
// the next: an absent bar mesh, a lights file of the wrong kind, no table, a table file of the
// wrong kind.
TEST_F(LevelFileTest, AMissingSourceStopsTheLevel) {
  SMeshGenParams recipe;
  std::string error, bytes;
  ASSERT_TRUE(gParseMeshGenParams("kind level\nout x.vqd\nbar Absent.obj\nlights Sample.model\n", recipe, error));
  EXPECT_FALSE(gEncodeLevel(recipe, kLevelDir, bytes, error));
  recipe.values["bar"] = {"BarCounter.obj"};
  EXPECT_FALSE(gEncodeLevel(recipe, kLevelDir, bytes, error)) << "the level's own recipe is not a light recipe";
  EXPECT_NE(error.find("not a light recipe"), std::string::npos) << error;
  recipe.values["lights"] = {"../../Models/Sources/CasinoLights.model"};
  EXPECT_FALSE(gEncodeLevel(recipe, kLevelDir, bytes, error)) << "no table";
  recipe.values["table"] = {"Sample.model"};
  EXPECT_FALSE(gEncodeLevel(recipe, kLevelDir, bytes, error));
  EXPECT_NE(error.find("not a table recipe"), std::string::npos) << error;
}
}  // namespace
}  // namespace asset_test
