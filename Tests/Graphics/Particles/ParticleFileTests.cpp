// Particle files read into an emitter's settings: missing keys, colours, texture and model
// names, the child table, and keys of the wrong type.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Assets/AssetManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"
#include "Support/TableTestEnvironment.h"
#include "Tests/Graphics/Particles/ParticleTestFiles.h"

// Compiles short particle texts into files, builds a CParticleEmitter from each path and compares
// the settings it read. The constructor does the whole load: the main keys go to m_ParentControls,
// ChildTable to m_ChildControls, and TotalParticles sets the size of the pool. Textures are
// registered with the shared asset manager and counted by reference, so the lifetime of an emitter
// matters as much as its values. A key that is absent or has the wrong type does not stop the
// load.
VORN_TABLE_TEST_ENVIRONMENT();

namespace particle_test {
namespace {
using ParticleFileTest = CParticleTest;

TEST_F(ParticleFileTest, MissingKeysReadAsZeroAndAFileWithOnlyAPoolEmitsNothing) {
  WriteParticles("TotalParticles = 10;", "Particles/Pool.prt");
  CParticleEmitter emitter("Particles/Pool.prt");
  const EmitterControls& c = emitter.m_ParentControls;
  EXPECT_EQ(c.m_TotalParticles, 10u);
  EXPECT_EQ(c.m_MaxParticles, 0u);
  EXPECT_EQ(c.m_EmitPerSecond, 0u);
  EXPECT_EQ(c.m_BaseTTL, 0.0f) << "the constructor's 5 s do not survive a load";
  EXPECT_EQ(c.m_BaseColor.m_uRGBA, 0u);
  EXPECT_EQ(c.m_GeomSpinX, 0.0f);
  EXPECT_STREQ(c.m_HeadGeomName, "NONE");
  // The last index of a pool of 10.
  EXPECT_EQ(emitter.m_DeadEnd, 9);
  // About 3.3 s of updates: with a rate and a maximum of 0 nothing is born.
  for (int i = 0; i < 100; ++i) {
    emitter.Update(1.0f / 30.0f);
  }
  EXPECT_EQ(emitter.m_NumAlive, 0);

  CParticleEmitter missing("Particles/Absent.prt");
  EXPECT_EQ(missing.m_pParticleList, nullptr) << "a file that does not read gives a pool of 0";
  missing.Update(1.0f / 30.0f);
}

TEST_F(ParticleFileTest, ColoursAxesCellsAndTheChildTableAreReadAsTheirKeysSay) {
  Write(asset_test::Png(0xFFFFFFFF), "Particles/Textures/spark.png");
  WriteParticles(
      "TotalParticles = 4; RenderType = 3; BaseColor = <255, 128, 0, 64>; Axis = <0, 2, 0>;"
      " ColorRRange = 20.9; FadeInOut = yes; Immortal = maybe; TextureName = \"fx/spark.png\";"
      " AnimatedTexture = true; NumRows = 4; NumCols = 8;"
      " ChildTable = { RenderType = 3; TotalParticles = 2; TextureName = \"a\\\\spark.png\"; EmitGeom = \"\"; };",
      "Particles/Burst.prt");
  CParticleEmitter emitter("Particles/Burst.prt");
  const EmitterControls& c = emitter.m_ParentControls;
  // The four numbers of a colour are red, green, blue and alpha in that order.
  EXPECT_EQ(c.m_BaseColor.m_RGBA.alpha, 64);
  EXPECT_EQ(c.m_BaseColor.m_RGBA.red, 255);
  EXPECT_EQ(c.m_BaseColor.m_RGBA.green, 128);
  EXPECT_EQ(c.m_BaseColor.m_RGBA.blue, 0);
  EXPECT_EQ(c.m_ColorRRange, 20) << "bytes are truncated";
  EXPECT_EQ(c.m_bFadeInOut, 1);
  EXPECT_EQ(c.m_Immortal, 0) << "only true and yes set a flag";
  // The axis is normalised: a length of 2 becomes 1.
  EXPECT_FLOAT_EQ(c.m_Axis.mAxis[1], 1.0f);
  ASSERT_NE(c.m_Texture, nullptr);
  // One cell's share of the texture: 1 / 8 columns across and 1 / 4 rows down.
  EXPECT_FLOAT_EQ(c.m_UVXInterval, 0.125f);
  EXPECT_FLOAT_EQ(c.m_UVYInterval, 0.25f);
  const EmitterControls& child = emitter.m_ChildControls;
  // Type 3 gives every particle of the parent an emitter; in the child table it is turned into a
  // quad, which ends the nesting after one level.
  EXPECT_EQ(child.m_RenderType, PT_QUAD) << "children carry no emitters";
  EXPECT_STREQ(child.m_EmitGeomName, "");
  // The folder in the name is dropped and the particle texture folder put in its place.
  EXPECT_STREQ(child.m_TextureName, "Particles/Textures/spark.png");
  for (u32 i = 0; i < c.m_TotalParticles; ++i) {
    ASSERT_NE(emitter.m_pParticleList[i].m_pEmitter, nullptr);
    EXPECT_EQ(emitter.m_pParticleList[i].m_pEmitter->m_ParentControls.m_TotalParticles, 2u);
  }
}

TEST_F(ParticleFileTest, TextureNamesLoadFromTheParticleTexturesUnderTheIdOfTheNameAsWritten) {
  Write(asset_test::Png(0xFFFFFFFF), "Particles/Textures/spark.png");
  // The file name is what follows the last slash, forward or back. A name without a slash does not
  // load, although the file exists.
  struct SCase {
    const char* m_pName;
    bool m_bLoads;
  } cases[] = {{"C:\\\\Art\\\\fx\\\\spark.png", true}, {"fx/spark.png", true}, {"spark.png", false}};
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  for (const SCase& t : cases) {
    SCOPED_TRACE(t.m_pName);
    WriteParticles(std::string("TotalParticles = 1; TextureName = \"") + t.m_pName + "\";", "Particles/Tex.prt");
    // The file text doubles its backslashes as escapes, and the emitter sees single ones. The ID
    // is taken from that form, folders included, so one of each pair is erased here.
    std::string written = t.m_pName;
    for (size_t at = written.find("\\\\"); at != std::string::npos; at = written.find("\\\\", at + 1)) {
      written.erase(at, 1);
    }
    const u32 id = CStringToID(written.c_str());
    {
      CParticleEmitter emitter("Particles/Tex.prt");
      // The ID is recorded even when no texture loads.
      EXPECT_EQ(emitter.m_ParentControls.m_TextureID, id);
      EXPECT_EQ(emitter.m_ParentControls.m_Texture != nullptr, t.m_bLoads);
      EXPECT_EQ(assets->GetTexture(id) != nullptr, t.m_bLoads);
      if (t.m_bLoads) {
        EXPECT_STREQ(emitter.m_ParentControls.m_TextureName, "Particles/Textures/spark.png");
        // A second emitter adopts the registered texture and takes a reference of its own.
        CParticleEmitter second("Particles/Tex.prt");
        EXPECT_EQ(assets->GetTexture(id)->m_RefCount, 2u);
      }
      if (t.m_bLoads) {
        EXPECT_NE(assets->GetTexture(id), nullptr) << "the first emitter still holds it";
      }
    }
    EXPECT_EQ(assets->GetTexture(id), nullptr) << "the last emitter gave it back";
  }
}

TEST_F(ParticleFileTest, AKeyOfTheWrongTypeCountsAsMissingWithAWarning) {
  // A float does not serve an integer key, though an integer serves a float key, and a string is
  // no colour.
  WriteParticles("TotalParticles = 10.0; MaxParticles = 5; BaseSize = 3; BaseColor = \"red\";", "Particles/Bad.prt");
  // The warnings come out as trace text, so tracing is switched on for the load and off again for
  // the tests that follow.
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  CParticleEmitter emitter("Particles/Bad.prt");
  const std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  EXPECT_EQ(emitter.m_ParentControls.m_TotalParticles, 0u);
  EXPECT_EQ(emitter.m_ParentControls.m_MaxParticles, 5u);
  EXPECT_EQ(emitter.m_ParentControls.m_BaseSize, 3.0f) << "an integer serves a float key";
  EXPECT_EQ(emitter.m_ParentControls.m_BaseColor.m_uRGBA, 0u);
  EXPECT_NE(said.find("TotalParticles has the wrong type"), std::string::npos) << said;
  EXPECT_NE(said.find("BaseColor has the wrong type"), std::string::npos) << said;
}

// The disc's particle files, compiled from their sources, load back whole.
TEST_F(ParticleFileTest, TheSampleDiscsParticleFilesLoadBack) {
  Write(asset_test::Png(0xFFFFFFFF), "Particles/Textures/smoke.png");
  Write(asset_test::Png(0xFFFFFFFF), "Particles/Textures/spark.png");
  struct SCase {
    const char* m_pName;
    eParticleType m_eType;
    u32 m_uTotal;
  } cases[] = {{"LampSmoke", PT_QUAD, 40}, {"Firework", PT_EMITTER, 6}, {"ChipShower", PT_GEOM, 20}};
  for (const SCase& t : cases) {
    SCOPED_TRACE(t.m_pName);
    // If a source did not open, the text would be empty and the total would read 0, so the case
    // would fail.
    std::ifstream source(std::string(VORN_SOURCE_DIR) + "/Data/Particles/Sources/" + t.m_pName + ".vqs");
    std::stringstream text;
    text << source.rdbuf();
    const std::string file = std::string("Particles/") + t.m_pName + ".prt";
    WriteParticles(text.str(), file.c_str());
    CParticleEmitter emitter(file.c_str());
    EXPECT_EQ(emitter.m_ParentControls.m_RenderType, t.m_eType);
    EXPECT_EQ(emitter.m_ParentControls.m_TotalParticles, t.m_uTotal);
    // The two sides must differ: a texture is expected exactly when the type is not PT_GEOM.
    EXPECT_NE(emitter.m_ParentControls.m_Texture != nullptr, t.m_eType == PT_GEOM);
  }
}
}  // namespace
}  // namespace particle_test
