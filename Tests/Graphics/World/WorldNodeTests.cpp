// The world's groups of the level's node file: fog, particle emitters and placed entities.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Assets/Model.h"
#include "Camera/CameraAnimation.h"
#include "System/KYVGfx/GObject.h"
#include "Tests/Graphics/World/WorldTestFixture.h"

namespace world_test {
namespace {
// Feeds node files, mostly written as text in the tests, to the world's loaders for fog, particle
// emitters and entities. LoadNodes fills the shared node manager, and each loader then reads its
// own group. Fog and entities delete their group afterwards, and the file is unloaded when its
// last group goes, so a test that reads again must load the nodes again; the particle group stays.
// The world and its fog switch are shared between tests and are set back at the end.
const u32 kFogGroup = 0xE9CFF75C;

class WorldNodeTest : public CWorldTest {};

TEST_F(WorldNodeTest, FogIsReadFromItsGroupOrSetToTheDefaults) {
  // Density and alpha are percentages and the colour runs from 0 to 1. The second group keeps the
  // file loaded after the fog group is deleted.
  const std::string kNodes =
      "NodeArray = { SYSID_E9CFF75C = [ { density = 100; alpha = 100; Color = <1, 0, 0>; Enabled = false; } ];"
      " Other = [ { name = \"x\"; } ]; };";
  CWorld* world = CWorld::Instance();
  LoadNodes(kNodes);
  world->LoadFogSettings(false);
  EXPECT_FLOAT_EQ(world->m_FogDensity, 1.0f);
  // The colour is packed as alpha, red, green, blue, one byte each from the top: full alpha and
  // red give 0xFFFF0000.
  EXPECT_EQ(world->m_FogColor, 0xFFFF0000u);
  EXPECT_FALSE(world->m_bFog);
  EXPECT_EQ(CNodeManager::Instance()->GetNumberOfNodes(kFogGroup), 0u) << "the group is deleted";

  // The first read deleted the fog group, so the same text is loaded afresh to show that the
  // defaults win while the group is present.
  CNodeManager::Instance()->Unload();
  LoadNodes(kNodes);
  world->LoadFogSettings(true);
  EXPECT_FLOAT_EQ(world->m_FogDensity, 0.5f) << "the defaults even with the group there";
  EXPECT_EQ(world->m_FogColor, 0x0AB4A0A0u);
  EXPECT_FALSE(world->m_bFog) << "and the switch is left alone";

  CNodeManager::Instance()->Unload();
  LoadNodes("NodeArray = { SYSID_E9CFF75C = [ { density = 30; alpha = 10; Color = <0.5, 0.25, 1>; Enabled = true; } ]; };");
  world->LoadFogSettings(false);
  EXPECT_FLOAT_EQ(world->m_FogDensity, 0.3f);
  // Alpha 10 percent of 255 is 25.5, cut to 0x19; 0.5 gives 127.5, cut to 0x7F; 0.25 gives 63.75,
  // cut to 0x3F.
  EXPECT_EQ(world->m_FogColor, 0x197F3FFFu) << "each byte truncated";
  EXPECT_TRUE(world->m_bFog);
  EXPECT_FALSE(CNodeManager::Instance()->m_FileIsLoaded) << "deleting the last group unloads the file";

  LoadNodes("NodeArray = { SYSID_E9CFF75C = [ { density = 50; alpha = 1000; Color = <-1, 2, 0.5>; } ]; };");
  world->LoadFogSettings(false);
  // Alpha 1000 percent is held to 0xFF, red -1 to 0 and green 2 to 0xFF. Without the limits such
  // values would spill into the neighbouring bytes.
  EXPECT_EQ(world->m_FogColor, 0xFF00FF7Fu) << "values beyond a byte are held to it";
  world->m_bFog = true;
}

TEST_F(WorldNodeTest, ParticleNodesWithAnEmitterFileAskForItAndTheOthersAreSkipped) {
  LoadNodes(
      "NodeArray = { Particles = ["
      " { name = \"Smoke\"; pos = <1, 2, 3>; angle = <0, 1.5, 0>; emitterName = \"LampSmoke\"; },"
      " { name = \"Bare\"; pos = <4, 5, 6>; },"
      " { name = \"Dust\"; pos = <7, 8, 9>; emitterName = \"Dust\"; } ]; };");
  CWorld::Instance()->LoadParticleSystems();
  CParticleManager* particles = CParticleManager::Get();
  // Three nodes but two emitters: the node without an emitterName makes none.
  ASSERT_EQ(particles->m_NumEmitters, 2);
  const CParticleEmitter* smoke = particles->GetEmitter(CStringToID("Smoke"));
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(smoke->m_Name, CStringToID("Smoke"));
  EXPECT_EQ(smoke->m_ParentControls.m_EmitterPosition.mAxis[2], 3.0f);
  CMtx4x4f turned;
  turned.SetFromAngles(0.0f, 1.5f, 0.0f);
  // Rows 0 to 2 hold the rotation that comes from the node's angle; the position is checked
  // separately above.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_FLOAT_EQ(smoke->m_WorldMatrix.Row(row).mAxis[column], turned.Row(row).mAxis[column]) << row << column;
    }
  }
  EXPECT_NE(particles->GetEmitter(CStringToID("Dust")), nullptr);
  EXPECT_EQ(particles->GetEmitter(CStringToID("Bare")), nullptr);
  EXPECT_EQ(CNodeManager::Instance()->GetNumberOfNodes(CStringToID("Particles")), 3u) << "the group stays";
}

// Node i of an Entities group: the chair model for "chair", a file that is not on the disc for
// "lost", no geometry file for the others.
std::string EntityNodes(u32 count) {
  std::string text = "NodeArray = { Entities = [";
  for (u32 i = 0; i < count; ++i) {
    const std::string name = i == 0 ? "chair" : i == 1 ? "lost" : "thing" + std::to_string(i);
    const std::string asset = i == 0 ? " asset = \"Models/Chair.dff\";" : i == 1 ? " asset = \"Models/Missing.dff\";" : "";
    // The x position equals the node's index, so a test can tell which node filled a slot. Only
    // node 0 has an animation path and procedure.
    text += " { name = \"" + name + "\";" + asset + " pos = <" + std::to_string(i) +
            ", 0, 5>; angle = <0, 0.5, 0>; angleIncY = 90;" + (i == 0 ? " animpath = Circle; animproc = Sway;" : "") +
            " },";
  }
  return text + " ]; };";
}

TEST_F(WorldNodeTest, EntitiesArePlacedWithTheirGeometryAndAtMostSixteenAreLoaded) {
  SModelSource chair;
  chair.textures = asset_test::Textures({"wood.png"});
  chair.materials = {asset_test::Material({asset_test::Stage(0)})};
  chair.meshes = {asset_test::Grid(2, 2)};
  Write(gEncodeModel(chair), "Models/Chair.vqd");
  Write("CameraAnimations = { Circle = { TotalTime = 2.0; KeyFrames = [ { Time = 0.0; FOV = 50.0; Pos = <1, 2, 3>; } ];"
        " TargetKeyFrames = [ { Time = 0.0; Pos = <0, 0, 0>; } ]; }; };",
        "Cameras.vqs");
  // The camera animations must be loaded before LoadEntities, which looks up the entity's path
  // among them.
  ASSERT_TRUE(CCameraAnimationManager::Instance().LoadAnimationFile("Cameras.vqs"));
  // Two nodes more than there are slots, to reach the limit.
  LoadNodes(EntityNodes(18));

  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  CWorld::Instance()->LoadEntities();
  const std::string log = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  CCameraAnimationManager::Instance().UnloadAnimationFile();

  EXPECT_NE(log.find("only the first 16"), std::string::npos) << log;
  EXPECT_NE(log.find("Entity:chair; Asset:Models/Chair.dff; Path:"), std::string::npos) << log;
  for (u32 i = 0; i < kMaxEntities; ++i) {
    ASSERT_NE(gs_pEntities[i], nullptr) << i;
    EXPECT_EQ(gs_pEntities[i]->m_Position.mAxis[0], static_cast<f32>(i));
    // The node gives the turn in degrees and the entity keeps it in radians: 90 * 0.01745329 is
    // about 1.5708.
    EXPECT_FLOAT_EQ(gs_pEntities[i]->m_AnglesInc.mAxis[1], 90.0f * 0.01745329f);
  }
  EXPECT_FALSE(CNodeManager::Instance()->m_FileIsLoaded) << "the group is deleted, and with it the file";

  const CEntity& chairEntity = *gs_pEntities[0];
  ASSERT_NE(chairEntity.m_pObject, nullptr);
  // The asset pointer is not typed as a model, so the cast relies on the chair having been loaded
  // from a model file.
  const CModel* model = static_cast<CModel*>(chairEntity.m_pObject->GetGeom()->m_pAsset);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->m_WorldMatrix.mTrans.mAxis[2], 5.0f) << "placed at its position";
  CMtx4x4f turned;
  turned.SetFromAngles(0.0f, 0.5f, 0.0f);
  EXPECT_FLOAT_EQ(model->m_WorldMatrix.mRight.mAxis[2], turned.mRight.mAxis[2]) << "and turned by its angles";
  EXPECT_EQ(chairEntity.m_AnimProc, CStringToID("Sway"));
  EXPECT_EQ(chairEntity.m_pPlaying, &chairEntity.m_IntroAnimation) << "its path names a camera animation";
  EXPECT_EQ(chairEntity.m_IntroAnimation.m_NumCameraFrames, 1u);
  // An entity with a playing animation is stamped with the system time as its start; one without
  // keeps 0.
  EXPECT_EQ(chairEntity.m_AnimStartTime, static_cast<f32>(CSystem::s_pCSystem->GetTime()));
  EXPECT_EQ(gs_pEntities[2]->m_pPlaying, nullptr);
  EXPECT_EQ(gs_pEntities[2]->m_AnimStartTime, 0.0f);

  // The entity itself still exists at its position, so code that uses an entity must expect a null
  // m_pObject.
  EXPECT_EQ(gs_pEntities[1]->m_pObject, nullptr) << "geometry that cannot be loaded gives no object";
  EXPECT_EQ(gs_pEntities[2]->m_pObject, nullptr);

  CWorld::Instance()->Destroy();
  for (CEntity* entity : gs_pEntities) {
    EXPECT_EQ(entity, nullptr);
  }
  // The second call finds the entity slots already null and the world empty.
  CWorld::Instance()->Destroy();

  LoadNodes(EntityNodes(3));
  CWorld::Instance()->LoadEntities();
  EXPECT_NE(gs_pEntities[0]->m_pObject, nullptr) << "a level loaded again keeps its registered geometry";
  // The chair's geometry is registered under the entity's name and outlives Destroy, so the test
  // releases it itself.
  CAssetManager::s_pGlobalAssetManager->ReleaseGeometry(CStringToID("chair"));
}
TEST_F(WorldNodeTest, TheSampleLevelsNodeFileHoldsTheWorldsGroupsAndTheTableLayout) {
  // If the file cannot be opened the text is empty, and the group counts below report it.
  std::ifstream source(std::string(VORN_SOURCE_DIR) + "/Data/Levels/Sample/Sample.ain");
  std::stringstream text;
  text << source.rdbuf();
  LoadNodes(text.str());
  CNodeManager* nodes = CNodeManager::Instance();
  EXPECT_EQ(nodes->GetNumberOfNodes(kFogGroup), 1u);
  EXPECT_EQ(nodes->GetNumberOfNodes(CStringToID("Particles")), 1u);
  EXPECT_EQ(nodes->GetNumberOfNodes(0xAF139B1A), 2u);
  EXPECT_EQ(nodes->GetNumberOfNodes(CStringToID("CharacterNodes_4jc5fub")), 10u) << "the dealer and nine seats";
  EXPECT_GT(nodes->GetNumberOfNodes(CStringToID("TableNodes_qf37smd")), 40u) << "cards, bets, chips and buttons";

  CWorld* world = CWorld::Instance();
  world->LoadFogSettings(false);
  EXPECT_TRUE(world->m_bFog);
  EXPECT_FLOAT_EQ(world->m_FogDensity, 0.4f);
  world->LoadParticleSystems();
  ASSERT_EQ(CParticleManager::Get()->m_NumEmitters, 1);
  const CParticleEmitter* smoke = CParticleManager::Get()->GetEmitter(CStringToID("LampSmoke"));
  ASSERT_NE(smoke, nullptr);
  world->LoadEntities();
  ASSERT_NE(gs_pEntities[1], nullptr);
  EXPECT_EQ(gs_pEntities[1]->m_AnimPath, CStringToID("Camera01")) << "the stool rides the shell's fly-through";
  // The sample level has two entities, so the slot after them stays null.
  EXPECT_EQ(gs_pEntities[2], nullptr);
  // Puts the default density and colour back. That call leaves the switch alone, so m_bFog is set
  // separately for the tests that follow.
  world->LoadFogSettings(true);
  world->m_bFog = true;
}
}  // namespace
}  // namespace world_test
