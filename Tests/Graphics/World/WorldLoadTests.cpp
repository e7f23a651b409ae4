// Reading the level file: its parts, flags and draw order, the sky, the light set and the
// billboards, and the names a level file may have.
#include <gtest/gtest.h>

#include <string>

#include "Assets/BillboardManager.h"
#include "Assets/Model.h"
#include "Assets/SceneLights.h"
#include "Tools/AssetWriter/LightSetWriter.h"
#include "Tools/AssetWriter/WorldWriter.h"
#include "Tests/Graphics/World/WorldTestFixture.h"
#include "Tools/AssetWriter/BillboardWriter.h"

namespace world_test {
namespace {
// Writes level files with chosen parts, loads them through CWorld and looks at what the world, the
// light set and the billboard list hold afterwards. Load wraps the call with tracing switched on
// and the error output captured, so a test can tell from the log how far a refused load got. The
// world and the current light set are shared by the tests, so each test puts back what it changed.
class WorldLoadTest : public CWorldTest {
 protected:
  // Load with the log captured.
  bool Load(const char* name, std::string& log) {
    SysSetTraceEnabled(true);
    testing::internal::CaptureStderr();
    const bool ok = CWorld::Instance()->Load(name);
    log = testing::internal::GetCapturedStderr();
    SysSetTraceEnabled(false);
    return ok;
  }
};

// A world part of one quad.
SWorldSource Part(const char* mesh) {
  SWorldSource part;
  part.textures = asset_test::Textures({"wall.png"});
  part.materials = {asset_test::Material({asset_test::Stage(0)})};
  // The mesh name is the mark by which a test finds out which part of the file ended up in which
  // slot.
  part.meshes = {asset_test::Grid(2, 2, 0xFFFFFFFF, mesh)};
  return part;
}

TEST_F(WorldLoadTest, ALevelOfThreePartsFillsTheFirstSlotsAndMakesItsLightSetCurrent) {
  SBillboardListSource glows;
  glows.textures = asset_test::Textures({"glow.png"});
  glows.materials = {asset_test::Material({asset_test::Stage(0)})};
  glows.billboards = {{CVec3f(0, 3, 0), 1.0f, 1.0f, 0}, {CVec3f(2, 3, 0), 1.0f, 1.0f, 0}};
  Write(RiffForm("RIFF", "KYVD",
                 gEncodeWorld(Part("floor")) + gEncodeWorld(Part("walls")) + gEncodeWorld(Part("bar")) +
                     light_writer::LightSet({light_writer::Omni(CVec3f(0, 250, 0), 400.0f)}) +
                     gEncodeBillboardList(glows)),
        "Levels/Three/Three.vqd");
  std::string log;
  ASSERT_TRUE(Load("Levels/Three/Three.rws", log)) << log;
  CWorld* world = CWorld::Instance();
  ASSERT_EQ(world->m_NumLoadedWorlds, 3u);
  for (u32 i = 0; i < CWorld::kMaxWorlds; ++i) {
    // Loaded slots get flag 1 and the rest 0, while the render order below is filled for the
    // unused slots too.
    EXPECT_EQ(world->m_WorldFlags[i], i < 3 ? 1u : 0u) << i;
    EXPECT_EQ(world->m_RenderOrder[i], i);
    EXPECT_EQ(world->GetWorld(i) != nullptr, i < 3) << i;
  }
  EXPECT_EQ(world->GetWorld(2)->GetMeshBySysID(CStringToID("bar")) != nullptr, true) << "the parts in file order";
  EXPECT_EQ(world->m_pSky, nullptr) << "a file without a model has no sky";
  // The light set is registered under the name of the file actually read, with .vqd, and not under
  // the .rws name passed to Load.
  CLightsetAsset* lights = CAssetManager::s_pGlobalAssetManager->GetLightset(CStringToID("Levels/Three/Three.vqd"));
  ASSERT_NE(lights, nullptr);
  EXPECT_EQ(CSceneLights::m_pCurrentLightSet, lights->m_pAsset);
  EXPECT_EQ(CBillboardManager::m_pBillboardManager->m_BillboardList.m_NumBillboards, 2u);

  world->Destroy();
  EXPECT_EQ(world->m_NumLoadedWorlds, 0u);
  EXPECT_EQ(world->GetWorld(0), nullptr);
  EXPECT_EQ(world->m_WorldFlags[2], 1u) << "the flags stay";
  // Destroy leaves the light set in place. The current pointer is cleared before the asset is
  // released, so that it never points at freed memory.
  CSceneLights::m_pCurrentLightSet = nullptr;
  CAssetManager::s_pGlobalAssetManager->ReleaseLightsets(true);
}

TEST_F(WorldLoadTest, ANameWithoutAnExtensionOrTooLongIsRefusedWithinBounds) {
  const std::string kLong = "Levels/" + std::string(130, 'a') + ".rws";
  // Swapping .rw for .vqd gives 124 + 4 = 128 characters, 129 bytes with the terminator. The
  // length must therefore be checked for the new name, not for the one passed in.
  const std::string kJustTooLong = std::string(124, 'b') + ".rw";  // 127 characters, but no room for ".vqd"
  for (const std::string& name : {std::string("Levels/Sample"), kLong, kJustTooLong}) {
    std::string log;
    EXPECT_FALSE(Load(name.c_str(), log)) << name;
    // This message belongs to a file that was read and held no world, so its absence shows that
    // the name was refused earlier.
    EXPECT_EQ(log.find("Cannot create world."), std::string::npos) << "nothing is read for " << name;
    EXPECT_EQ(CWorld::Instance()->m_NumLoadedWorlds, 0u);
  }
}

TEST_F(WorldLoadTest, AFileWithoutPartsOrLightSetCannotCreateTheWorldAndKeepsTheLights) {
  // A light set on the stack stands for the one already in use; the load must leave the pointer to
  // it untouched.
  CSceneLights current;
  CSceneLights::m_pCurrentLightSet = &current;
  // A valid form with nothing inside: the file opens, and the failure comes from its contents.
  Write(RiffForm("RIFF", "KYVD", ""), "Levels/Empty.vqd");
  std::string log;
  EXPECT_FALSE(Load("Levels/Empty.rws", log));
  EXPECT_NE(log.find("Cannot create world."), std::string::npos) << log;
  EXPECT_NE(log.find("No lightset found in file: Levels/Empty.vqd\nLeave current lightset alone.\n"), std::string::npos)
      << log;
  EXPECT_EQ(CSceneLights::m_pCurrentLightSet, &current);
  EXPECT_EQ(CWorld::Instance()->m_pSky, nullptr);
  EXPECT_EQ(CWorld::Instance()->m_NumLoadedWorlds, 0u);
  // The local object is about to go out of scope, so the shared pointer must not keep its address.
  CSceneLights::m_pCurrentLightSet = nullptr;
}
}  // namespace
}  // namespace world_test
