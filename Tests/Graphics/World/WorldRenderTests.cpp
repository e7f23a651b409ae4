// Drawing the level in a pass on the recording back end: the opaque and translucent sequences
// by restriction and flags, culling, the sky's turn, and destroying the level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Assets/BillboardManager.h"
#include "Assets/Model.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/InstancedObject.h"
#include "Tests/Graphics/World/WorldTestFixture.h"
#include "Tools/AssetWriter/BillboardWriter.h"
#include "Tools/AssetWriter/WorldWriter.h"

namespace world_test {
namespace {
using asset_test::Material;
using asset_test::Png;
using asset_test::Stage;
using asset_test::Vertex;

// What each drawn thing is, told by the depth its vertices lie at.
enum ETag { kSky = 1, kPart0, kPart1, kInstanced, kDeferred };
// Indexed by ETag. Slot 0 belongs to no tag, so a draw at an unexpected depth reads as "?" in a
// failed comparison.
const char* const kTagNames[] = {"?", "sky", "part0", "part1", "instanced", "deferred"};

// A quad at depth tag, on material 0 (opaque) or 1 (see-through, from x = 10 on).
SMeshSource Quad(ETag tag, u32 material, const char* name) {
  SMeshSource mesh;
  mesh.name = CStringToID(name);
  // Depth carries the tag and x the material, so one vertex is enough to name a draw: Quad(kPart0,
  // 1, ...) puts its corners at z = 2 and x = 10 or 11.
  const f32 x = material == 0 ? 0.0f : 10.0f;
  const f32 z = static_cast<f32>(tag);
  mesh.vertices = {Vertex(x, 0, z), Vertex(x, 1, z), Vertex(x + 1, 0, z), Vertex(x + 1, 1, z)};
  mesh.groups.push_back({material, {{0, 1, 2, 3}}});
  return mesh;
}

// A model with an opaque and a see-through quad.
SModelSource TwoPassModel(ETag tag) {
  SModelSource model;
  model.textures = {{"solid.png", Png(0x30A040FF)}, {"glass.png", Png(0x80808080)}};
  model.materials = {Material({Stage(0)}), Material({Stage(1)})};
  // The see-through quad has to stay last, because Part drops it with pop_back.
  model.meshes = {Quad(tag, 0, "solid"), Quad(tag, 1, "glass")};
  return model;
}

// A world part of the same two quads; part 1 has the opaque one only.
SWorldSource Part(ETag tag) {
  const SModelSource model = TwoPassModel(tag);
  SWorldSource part;
  part.textures = model.textures;
  part.materials = model.materials;
  part.meshes = model.meshes;
  // Without its see-through quad part 1 has nothing for the translucent sequence, which is why no
  // expected list holds "part1!".
  if (tag == kPart1) {
    part.meshes.pop_back();
  }
  return part;
}

SBillboardListSource Glows() {
  SBillboardListSource list;
  list.textures = {{"glow.png", Png(0xFFFFFFFF)}};
  list.materials = {Material({Stage(0)})};
  list.billboards = {{CVec3f(0, 3, 0), 1.0f, 1.0f, 0}};
  return list;
}

// Each test writes a level file, loads it through the world and reads the recorded draws back as
// names.
class WorldRenderTest : public CWorldTest {
 protected:
  void SetUp() override {
    CWorldTest::SetUp();
    CInstancedObjectManager::Get()->Initialize(1, 1);
    // The camera looks down z from x = 5, between the opaque quads at x 0 to 1 and the see-through
    // ones at 10 to 11.
    m_pGfx->GetCamera(0)->LookAt(CVec3f(5.0f, 0.0f, 40.0f), CVec3f(5.0f, 0.0f, 0.0f), CVec3f(0.0f, -1.0f, 0.0f));
    m_pGfx->SetCurrentCamera(m_pGfx->GetCamera(0));
    m_pGfx->SetRenderMode(RENDER_PRESHELL_GEOMETRY);
    // 15 sets all four low bits; the sequence test later narrows this to 1 | 8 and to 1.
    m_pGfx->m_RenderFlags = 15;
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the instanced objects go before the base fixture
    // destroys the world and takes the graphics down.
    CInstancedObjectManager::Get()->Cleanup();
    CWorldTest::TearDown();
  }

  // The level file: the sky model, two world parts, then the billboard list.
  void WriteLevel(const char* name) {
    Write(RiffForm("RIFF", "KYVD",
                   gEncodeGeometry(TwoPassModel(kSky)) + gEncodeWorld(Part(kPart0)) + gEncodeWorld(Part(kPart1)) +
                       gEncodeBillboardList(Glows())),
          name);
  }

  // What one RenderLevel draws, in order, runs of one thing told once: "sky", "sky!" for the
  // see-through part, "bb" for a billboard.
  std::vector<std::string> Drawn() {
    Commands();
    // Draws recorded earlier are dropped here, so the list holds this RenderLevel alone. It is
    // read only after GXDrawDone has seen the commands through.
    Recorder().draws.clear();
    CWorld::Instance()->RenderLevel();
    GXDrawDone();
    std::vector<std::string> drawn;
    for (const GXRecorder::Draw& draw : Recorder().draws) {
      const GXVertex& v = draw.vertices[0];
      const int tag = static_cast<int>(v.pos[2]);
      // The quads have four vertices too, so it is the alpha of 250 that marks a billboard.
      // Otherwise z gives the name, with the range check guarding the array: a first vertex at
      // (10, 0, 2) becomes "part0" here and "part0!" below.
      std::string name = draw.vertices.size() == 4 && v.clr[0][3] == 250 ? "bb" : kTagNames[tag >= 1 && tag <= 5 ? tag : 0];
      if (v.pos[0] >= 10.0f && name != "bb") {
        name += "!";
      }
      if (name == "sky" || name == "sky!") {
        EXPECT_FALSE(draw.state.zMode.enable) << "the sky is drawn without depth";
      }
      // Only neighbours are merged. A thing drawn again after something else is listed twice, so a
      // wrong order still shows.
      if (drawn.empty() || drawn.back() != name) {
        drawn.push_back(name);
      }
    }
    Recorder().Clear();
    return drawn;
  }
};

TEST_F(WorldRenderTest, EachRestrictionDrawsItsSequenceInOrder) {
  WriteLevel("Levels/Render.vqd");
  CWorld* world = CWorld::Instance();
  // The level was written as .vqd but is asked for as .rws; Load has to find the one from the
  // other.
  ASSERT_TRUE(world->Load("Levels/Render.rws"));
  ASSERT_NE(world->m_pSky, nullptr);
  // The sky model is held apart in m_pSky and does not count as a world part.
  ASSERT_EQ(world->m_NumLoadedWorlds, 2u);

  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  Write(gEncodeModel(TwoPassModel(kInstanced)), "instanced.vqd");
  Write(gEncodeModel(TwoPassModel(kDeferred)), "deferred.vqd");
  ASSERT_TRUE(assets->LoadGeometry("instanced.vqd", CStringToID("instanced"), 0, false, MeshHeap()));
  ASSERT_TRUE(assets->LoadGeometry("deferred.vqd", CStringToID("deferred"), 0, false, MeshHeap()));
  CModel* instanced = static_cast<CModel*>(assets->GetGeometry(CStringToID("instanced"), true)->m_pAsset);
  CModel* deferred = static_cast<CModel*>(assets->GetGeometry(CStringToID("deferred"), true)->m_pAsset);
  // The copy refers to its model by ID only, so the model is registered before the copy is set up.
  CInstancedObjectManager::Get()->AddModel(CStringToID("instanced"), instanced, 1);
  CInstancedObject* copies = CInstancedObjectManager::Get()->GetNextInstancedObject();
  copies->Initialize(1);
  copies->UpdateBoneInfo(0, CStringToID("instanced"));
  copies->FinishAnimation();
  deferred->SetParentCullResult(CCameraFrustum::m_kAllIn);
  // Added once but expected in all three cases below, so RenderLevel has to leave the deferred
  // list filled.
  m_pGfx->AddGeometryToScene(deferred);

  // The first list is the second followed by the third. The sky's see-through quad belongs to the
  // opaque sequence, because the whole sky is drawn before anything else.
  const struct {
    eRenderRestriction restriction;
    std::vector<std::string> drawn;
  } kCases[] = {
      {GFX_RESTRICT_RENDER_ALL,
       {"sky", "sky!", "part0", "part1", "instanced", "deferred", "part0!", "bb", "deferred!"}},
      {GFX_RESTRICT_RENDER_OPAQUE, {"sky", "sky!", "part0", "part1", "instanced", "deferred"}},
      {GFX_RESTRICT_RENDER_ALPHA, {"part0!", "bb", "deferred!"}},
  };
  // One cull pass serves all the draws below. The mode must be set back afterwards, since
  // RenderLevel draws nothing in a cull mode.
  m_pGfx->SetRenderMode(RENDER_CULL_STATIC);
  world->CullLevel();
  m_pGfx->SetRenderMode(RENDER_PRESHELL_GEOMETRY);
  for (const auto& c : kCases) {
    m_pGfx->m_RenderRestriction = c.restriction;
    EXPECT_EQ(Drawn(), c.drawn) << "restriction " << c.restriction;
  }
  m_pGfx->m_RenderRestriction = GFX_RESTRICT_RENDER_ALL;
  m_pGfx->m_bMaterialShaderChange = true;
  // Leaving out bits 2 and 4 takes away the instanced and deferred models; without bit 8 the
  // billboards go as well, as the next case shows.
  m_pGfx->m_RenderFlags = 1 | 8;
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"sky", "sky!", "part0", "part1", "part0!", "bb"}))
      << "only the flags' parts";
  EXPECT_TRUE(m_pGfx->m_bMaterialShaderChange) << "kept across the billboards";
  // Flag 0 belongs to the first world part; the sky and part 1 are not affected by it.
  world->m_WorldFlags[0] = 0;
  m_pGfx->m_RenderFlags = 1;
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"sky", "sky!", "part1"})) << "a part whose flag is not 1 is skipped";
  world->m_WorldFlags[0] = 1;
  for (eRenderMode mode : {RENDER_CULL_STATIC, RENDER_CULL}) {
    m_pGfx->SetRenderMode(mode);
    EXPECT_TRUE(Drawn().empty()) << "a cull pass draws nothing";
  }

  // The deferred list still refers to the model released below, so it is emptied first.
  m_pGfx->m_NumDeferredRenderModels = 0;
  assets->ReleaseGeometry(CStringToID("instanced"));
  assets->ReleaseGeometry(CStringToID("deferred"));
}

TEST_F(WorldRenderTest, TheSkyTurnsEachFrameAndStandsStillTheFrameAfterRotationStops) {
  WriteLevel("Levels/Sky.vqd");
  CWorld* world = CWorld::Instance();
  world->Load("Levels/Sky.rws");
  ASSERT_NE(world->m_pSky, nullptr);
  world->m_SkyRotateSpeed = 10.0f;
  world->SetSkyRotate(true);
  // For a turn about the vertical axis the z of the right vector is minus the sine of the angle,
  // so this one number tells the yaw.
  const auto yaw = [&] { return world->m_pSky->m_WorldMatrix.mRight.mAxis[2]; };
  // The matrix takes the angle as it was before the update advances it. At 10 degrees a frame the
  // updates show 0, 10, 20 and 30 degrees, the last one after the switch, and then 0. The factor
  // 0.01745329 turns degrees into radians.
  world->UpdateSkyBox();
  EXPECT_FLOAT_EQ(yaw(), 0.0f);
  world->UpdateSkyBox();
  EXPECT_NEAR(yaw(), -std::sin(10.0f * 0.01745329f), 1e-5f);
  world->UpdateSkyBox();
  world->SetSkyRotate(false);
  world->UpdateSkyBox();
  EXPECT_NEAR(yaw(), -std::sin(30.0f * 0.01745329f), 1e-5f) << "the frame of the switch keeps the old angle";
  world->UpdateSkyBox();
  EXPECT_FLOAT_EQ(yaw(), 0.0f);
  // The world is a single shared instance, so this test's high speed must not remain for the next
  // one.
  world->m_SkyRotateSpeed = 0.01f;
}

TEST_F(WorldRenderTest, DestroyFreesTheLevelAndASecondDestroyFindsNothing) {
  WriteLevel("Levels/Gone.vqd");
  CWorld* world = CWorld::Instance();
  // Measured before the load, so that the last check covers everything taken by Load.
  const u32 before = FreeMemory();
  world->Load("Levels/Gone.rws");
  CBillboardList& billboards = CBillboardManager::m_pBillboardManager->m_BillboardList;
  EXPECT_EQ(billboards.m_NumBillboards, 1u);
  ASSERT_NE(world->m_pSky, nullptr);
  ASSERT_NE(m_pGfx->GetNextUVAnim(), nullptr);
  world->Destroy();
  EXPECT_EQ(world->m_pSky, nullptr);
  EXPECT_EQ(billboards.m_NumBillboards, 0u);
  EXPECT_EQ(m_pGfx->m_UVAnimCount, 0u);
  // The fixture's TearDown calls Destroy yet again, so it has to work on a world that is already
  // empty.
  world->Destroy();
  EXPECT_EQ(FreeMemory(), before) << "everything the level read is given back";
}
}  // namespace
}  // namespace world_test
