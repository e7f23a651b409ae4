// The level loader and the billboard list: a level file without billboards leaves the list
// released, so the next frame draws no billboard.
#include <gtest/gtest.h>

#include "Assets/BillboardManager.h"
#include "Tests/Graphics/World/WorldTestFixture.h"
#include "Tools/AssetWriter/BillboardWriter.h"
#include "Tools/AssetWriter/WorldWriter.h"

namespace world_test {
namespace {
// Loads two level files that differ just in having a billboard list, and counts the quads a frame
// draws after each load. DrawnBillboards sets camera, mode and flags, renders the level, and waits
// with GXDrawDone before it reads the recorder, then clears the recorder so the next count starts
// at zero.
class WorldBillboardTest : public CWorldTest {
 protected:
  // The quads one frame's translucent sequence draws with only billboards enabled.
  size_t DrawnBillboards() {
    m_pGfx->GetCamera(0)->LookAt(CVec3f(0.0f, 0.0f, 40.0f), CVec3f(0.0f, 0.0f, 0.0f), CVec3f(0.0f, -1.0f, 0.0f));
    m_pGfx->SetCurrentCamera(m_pGfx->GetCamera(0));
    m_pGfx->SetRenderMode(RENDER_PRESHELL_GEOMETRY);
    m_pGfx->m_RenderFlags = 8;
    Commands();
    CWorld::Instance()->RenderLevel();
    GXDrawDone();
    const size_t drawn = Recorder().draws.size();
    Recorder().Clear();
    return drawn;
  }
};

TEST_F(WorldBillboardTest, ALevelWithoutBillboardsLeavesTheListReleasedAndDrawsNone) {
  SWorldSource part;
  part.textures = asset_test::Textures({"floor.png"});
  part.materials = {asset_test::Material({asset_test::Stage(0)})};
  part.meshes = {asset_test::Grid(2, 2)};
  SBillboardListSource glows;
  glows.textures = asset_test::Textures({"glow.png"});
  glows.materials = {asset_test::Material({asset_test::Stage(0)})};
  glows.billboards = {{CVec3f(0, 3, 0), 2.0f, 2.0f, 0}, {CVec3f(4, 3, 0), 2.0f, 2.0f, 0}};
  // Written with the extension .vqd but loaded below as .rws: Load replaces the extension with the
  // one the files have.
  Write(RiffForm("RIFF", "KYVD", gEncodeWorld(part) + gEncodeBillboardList(glows)), "Levels/Lit.vqd");
  Write(RiffForm("RIFF", "KYVD", gEncodeWorld(part)), "Levels/Dark.vqd");
  CWorld* world = CWorld::Instance();
  // The list is a member of the manager and not of the world, so the reference stays usable across
  // Destroy and the second load.
  CBillboardList& list = CBillboardManager::m_pBillboardManager->m_BillboardList;
  // Taken after the sources are built and the files written, so the comparison at the end covers
  // loading, drawing and destroying alone.
  const u32 before = FreeMemory();

  ASSERT_TRUE(world->Load("Levels/Lit.rws"));
  EXPECT_EQ(list.m_NumBillboards, 2u);
  EXPECT_EQ(DrawnBillboards(), 2u);
  world->Destroy();

  ASSERT_TRUE(world->Load("Levels/Dark.rws"));
  EXPECT_EQ(list.m_NumBillboards, 0u);
  EXPECT_EQ(list.m_pTextureDictionary, nullptr) << "the loader released what the failed read made";
  EXPECT_EQ(list.m_pMaterialList, nullptr);
  EXPECT_EQ(DrawnBillboards(), 0u);
  world->Destroy();
  EXPECT_EQ(FreeMemory(), before);
}
}  // namespace
}  // namespace world_test
