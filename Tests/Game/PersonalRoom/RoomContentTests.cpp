// The sample disc's personal room: its generated models and collision world read back as
// generated, and the room built from the disc's blueprint, catalogue and starting layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Assets/Skeleton.h"
#include "Assets/StaticWorld.h"
#include "Assets/TextureDictionary.h"
#include "Assets/wii/HWImage.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"
#include "Tests/Game/PersonalRoom/RoomAssetTest.h"
#include "Tools/ModelTool/RoomGen.h"

namespace {
// Checks the sample room's generated assets in two stages. First the models and the collision
// world are encoded, written, read back and compared with their sources through ExpectMeshes. Then
// the same generators supply the files for a room built from the disc's own blueprint, catalogue
// and layout, in which catalogue items are placed against the real walls. Models, world and tables
// have to be loaded before the room is built, and the room has to be gone before they are
// released.
std::string Source(const char* path) {
  // A file that cannot be opened gives an empty string and no error here, so the failure shows up
  // later, in whatever reads the text.
  std::ifstream in(std::string(VORN_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

SMeshGenParams Recipe(const char* path) {
  SMeshGenParams recipe;
  std::string error;
  // A parse error fails the test with the parser's message but does not stop it; the recipe is
  // returned as far as it was filled.
  EXPECT_TRUE(gParseMeshGenParams(Source(path), recipe, error)) << path << ": " << error;
  return recipe;
}

// Each mesh read back has the source's name, vertex count and corners.
void ExpectMeshes(const std::vector<SMeshSource>& source, const CMesh* meshes, u32 count) {
  // A failed assertion leaves only this helper, and the calling test goes on. It also keeps the
  // loop from reading past the end of source.
  ASSERT_EQ(count, source.size());
  for (u32 i = 0; i < count; ++i) {
    // The corners start from the first vertex and not from zero, since a box that does not contain
    // the origin would otherwise come out too large. Each source mesh therefore needs at least one
    // vertex.
    CVec3f low = source[i].vertices[0].position;
    CVec3f high = low;
    for (const SVertexSource& v : source[i].vertices) {
      for (int k = 0; k < 3; ++k) {
        low.mAxis[k] = std::min(low.mAxis[k], v.position.mAxis[k]);
        high.mAxis[k] = std::max(high.mAxis[k], v.position.mAxis[k]);
      }
    }
    const CHWVertexBuffer& read = meshes[i].m_VertexBuffer;
    EXPECT_EQ(meshes[i].m_Name, source[i].name) << i;
    EXPECT_EQ(read.m_NumVertices, source[i].vertices.size()) << i;
    for (int k = 0; k < 3; ++k) {
      EXPECT_FLOAT_EQ(read.m_vecBoundingBoxLow.mAxis[k], low.mAxis[k]) << i;
      EXPECT_FLOAT_EQ(read.m_vecBoundingBoxHigh.mAxis[k], high.mAxis[k]) << i;
    }
  }
}

class RoomContentTest : public CRoomAssetTest {
 protected:
  void TearDown() override {
    // Runs after both tests, although only the second loads these tables, so Delete has to accept
    // names that are not there.
    for (const char* name : {"PersonalRoomBlueprint", "PersonalRoomCatalogue", "PersonalRoomLayout"}) {
      CTable::s_pGlobalTable->Delete(CStringToID(name));
    }
    CRoomAssetTest::TearDown();
  }
};

TEST_F(RoomContentTest, TheRoomModelsReadBackAsGenerated) {
  for (const char* kind : {"roomitems", "roomtables", "roomchairs"}) {
    SCOPED_TRACE(kind);
    const SModelSource source = gRoomModel(kind);
    // Each kind is written over the one before, under the same file name, and is read back before
    // the next pass.
    Write(gEncodeModel(source));
    CModel model;
    ASSERT_TRUE(model.ReadFromFile("model.vqd", 0));
    ExpectMeshes(source.meshes, model.m_pSubGeomList, model.m_NumSubGeoms);
    // Stops the test on a mismatch, since the loop below indexes both bone lists by the source's
    // count.
    ASSERT_EQ(model.m_pSkeleton->m_NumBones, source.bones.size());
    for (u32 b = 0; b < source.bones.size(); ++b) {
      EXPECT_EQ(model.m_pSkeleton->m_pBoneList[b].name, source.bones[b].name);
      // Only the height of a bone is compared, not its x and z.
      EXPECT_FLOAT_EQ(model.m_pSkeleton->m_pBoneList[b].originalTranslation.mAxis[1], source.bones[b].translation.mAxis[1]);
    }
    ASSERT_EQ(model.m_pTexDictionary->m_NumTextures, source.textures.size());
    EXPECT_EQ(model.m_pMaterialList->m_NumMaterials, source.materials.size());
  }
  const SModelSource items = gRoomModel("roomitems");
  for (const char* name : {"Lamp", "Sofa", "Picture"}) {
    const SMeshSource* mesh = nullptr;
    for (const SMeshSource& m : items.meshes) {
      mesh = m.name == CStringToID(name) ? &m : mesh;
    }
    ASSERT_NE(mesh, nullptr) << name;
  }

  const SWorldSource world = gRoomCollisionWorld(Recipe("Data/Levels/PersonalRoom/pprcollision.model"));
  Write(gEncodeWorldFile({world}), "world.vqd");
  CStaticWorld read;
  ASSERT_TRUE(read.ReadFromFile("world.vqd", 0));
  ExpectMeshes(world.meshes, read.m_pSubObjectList, read.m_NumSubObjects);
  read.Release();
}

TEST_F(RoomContentTest, TheSampleRoomBuildsItsLayoutAndPlacesItsCatalogue) {
  Write(gEncodeModel(gRoomModel("roomitems")), "Models/PersonalRoom/RoomItems.vqd");
  Write(gEncodeModel(gRoomModel("roomtables")), "Models/PersonalRoom/pokerTables.vqd");
  Write(gEncodeWorldFile({gRoomCollisionWorld(Recipe("Data/Levels/PersonalRoom/pprcollision.model"))}),
        "Levels/PersonalRoom/pprcollision.vqd");
  // The names given here are the ones by which the room finds its models: the layout and catalogue
  // refer to items by model id, and the tables are looked up under PPR_POKER_TABLES.
  ASSERT_TRUE(Assets().LoadGeometry("Models/PersonalRoom/RoomItems.vqd", CStringToID("RoomItems"), 0, false, MeshHeap()));
  ASSERT_TRUE(Assets().LoadGeometry("Models/PersonalRoom/pokerTables.vqd", PPR_POKER_TABLES, 0, false, MeshHeap()));
  ASSERT_TRUE(Assets().LoadStaticWorld("Levels/PersonalRoom/pprcollision.vqd", PPR_COLLISION, 0));
  Write(Source("Data/DATA.PAK/PersonalRoom/PersonalRoom.vqs"), "PersonalRoom.vqs");
  CTableTextLoader loader;
  ASSERT_TRUE(loader.LoadFromFile("PersonalRoom.vqs", *CTable::s_pGlobalTable, false));
  CTable* blueprint = CTable::s_pGlobalTable->GetTable(CStringToID("PersonalRoomBlueprint"), true);
  const CTable* catalogue = CTable::s_pGlobalTable->GetTable(CStringToID("PersonalRoomCatalogue"), true);
  {
    // The inner block ends the room's life before its items are checked as released and before the
    // models and the world go.
    CPersonalRoomComponent room(0, blueprint, nullptr, PPR_LAYOUT);
    room.m_bIsShell = 1;
    room.CreateGeometryFromLayout();
    ASSERT_EQ(room.GetNumPlacedItems(), 2u);
    EXPECT_STREQ(room.GetItemNameByIndex(0), "Sofa 1");
    EXPECT_STREQ(room.GetItemNameByIndex(1), "Lamp 2");
    EXPECT_NE(CPersonalRoomComponent::ModelOf(CStringToID("Sofa 1")), nullptr);
    const CModel* tables = CPersonalRoomComponent::ModelOf(PPR_POKER_TABLES);
    // The tables model holds several tables as separate meshes, and the room hides those that the
    // blueprint does not name.
    EXPECT_FALSE(tables->GetMeshByName(CStringToID("PokerTable01"))->IsHidden());
    EXPECT_TRUE(tables->GetMeshByName(CStringToID("PokerTable02"))->IsHidden()) << "only the blueprint's table";

    // Catalogue entry 2, the picture: hung on the wall at x = 395 once turned.
    CTable& picture = *catalogue->GetTableByIndex(2, true);
    const u32 pivot = picture.GetSysID(CStringToID("pivotBone"), true);
    ASSERT_TRUE(room.AddItemForPlacement(picture.GetSysID(CStringToID("itemModel"), true),
                                         picture.GetTable(CStringToID("itemMeshes"), true), CVec3f(394, 150, 0), pivot,
                                         picture));
    room.RenderInShell();
    // A wall item turns on by 90 whatever angle is passed, so 0 becomes 90, the turn this wall
    // needs. The frame after it brings the box up to date.
    room.SetPlacementAngle(0.0f);
    room.RenderInShell();
    EXPECT_FLOAT_EQ(room.GetPlacementAngle(), 90.0f);
    EXPECT_TRUE(room.ItemPositionIsValid(true));
    // Two items came from the layout, so the new one gets number 3.
    EXPECT_STREQ(room.m_sItemNameString, "Picture 3");
    room.AcceptItemPlacement();

    // Entry 1, the sofa: free floor is fine, a wall is not.
    CTable& sofa = *catalogue->GetTableByIndex(1, true);
    ASSERT_TRUE(room.AddItemForPlacement(sofa.GetSysID(CStringToID("itemModel"), true),
                                         sofa.GetTable(CStringToID("itemMeshes"), true), CVec3f(0, 0, 100),
                                         sofa.GetSysID(CStringToID("pivotBone"), true), sofa));
    room.RenderInShell();
    room.RenderInShell();
    EXPECT_TRUE(room.ItemPositionIsValid(true));
    // The position itself is still 37 short of the wall at 395, so it is the extent of the sofa's
    // box that makes it fail.
    room.SetPlacementPos(CVec3f(0, 0, 358));
    room.RenderInShell();
    EXPECT_FALSE(room.ItemPositionIsValid(true)) << "inside the wall at z = 395";
    room.CancelItemPlacement();
  }
  EXPECT_EQ(CPersonalRoomComponent::ModelOf(CStringToID("Sofa 1")), nullptr) << "the room releases its items";
  // Released only now, because the room used the world for its placement tests and cloned its
  // items from these models.
  Assets().ReleaseStaticWorld(PPR_COLLISION);
  Assets().ReleaseGeometry(PPR_POKER_TABLES);
  Assets().ReleaseGeometry(CStringToID("RoomItems"));
}
}  // namespace
