// Built-in lights and light sets: constructing lights, directions from angles, suspending,
// the three sets CreateLights builds, and switching between sets.
#include <gtest/gtest.h>

#include "Math/Mtx4x4f.h"
#include "System/KYVGfx/LightManager.h"
#include "Tests/Graphics/Support/GfxColors.h"

namespace {
// Compares with EXPECT_FLOAT_EQ, which allows a few units in the last place, and goes on after a
// mismatch, so one failure shows which of the three components are off.
void ExpectVec(const CVec3f& v, const CVec3f& expected, const char* what) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(v.mAxis[i], expected.mAxis[i]) << what << " " << i;
  }
}

// Takes radians. The expected direction is read out of CMtx4x4f itself, so the tests pin which row
// a light uses and in which order its angles go in, not the rotation formula.
CVec3f ThirdRow(f32 x, f32 y, f32 z) {
  CMtx4x4f m;
  m.SetFromAngles(x, y, z);
  return m.mAt;
}

TEST(CLightTest, ConstructSetsUpAmbientAndDirectionalLightsOnly) {
  const Color4 color = MakeColor(1, 2, 3, 4);
  CLight unknown;
  EXPECT_FALSE(unknown.Construct(color, CLight::LID_UNKNOWN));
  // A refused type leaves the light disabled, and the colour passed in is not kept: it reads back
  // as 0.
  EXPECT_FALSE(unknown.m_LightEnabled);
  EXPECT_EQ(unknown.m_LightType, CLight::LID_UNKNOWN);
  EXPECT_EQ(unknown.GetColor().m_uRGBA, 0u);

  CLight ambient;
  ASSERT_TRUE(ambient.Construct(color, CLight::LID_AMBIENT));
  EXPECT_TRUE(ambient.m_LightEnabled);
  EXPECT_EQ(ambient.GetColor().m_uRGBA, color.m_uRGBA);
  ExpectVec(ambient.m_Position, CVec3f(), "ambient position");
  ExpectVec(ambient.m_Angles, CVec3f(), "ambient angles");

  CLight directional;
  ASSERT_TRUE(directional.Construct(color, CLight::LID_DIRECTIONAL));
  EXPECT_EQ(directional.m_LightType, CLight::LID_DIRECTIONAL);
  ExpectVec(directional.m_Position, CVec3f(15000, 10000, -15000), "default position");
  ExpectVec(directional.m_Angles, CVec3f(1, 1, -1), "default angles");
  // The direction stays zero after Construct even though the angles are set; it takes an
  // UpdateLight to derive one from the other.
  ExpectVec(directional.m_Direction, CVec3f(), "not computed by Construct");
}

// m_Angles is in radians while the changes are in degrees and are added on top: 10 degrees is
// about 0.1745, so x becomes 0.7854 + 0.1745 = 0.9599, and y becomes 0.3 - 0.3491 = -0.0491.
TEST(CLightTest, DirectionIsTheThirdRowOfTheAnglesRotationWithTheChangesInDegrees) {
  CLight light;
  ASSERT_TRUE(light.Construct(MakeColor(255, 255, 255, 255), CLight::LID_DIRECTIONAL));
  light.m_Angles = CVec3f(0.7853982f, 0.3f, -0.2f);
  light.UpdateLight();
  ExpectVec(light.m_Direction, ThirdRow(0.7853982f, 0.3f, -0.2f), "angles");
  light.m_AngleChange_X = 10.0f;
  light.m_AngleChange_Y = -20.0f;
  light.UpdateLight();
  ExpectVec(light.m_Direction, ThirdRow(0.7853982f + 10.0f * 0.0174532924f, 0.3f - 20.0f * 0.0174532924f, -0.2f),
            "with changes");

  // Suspending zeroes the direction but keeps the angles and changes, so resuming brings back the
  // same direction without a call to UpdateLight here.
  ASSERT_TRUE(light.Suspend(true));
  ExpectVec(light.m_Direction, CVec3f(), "suspended");
  ASSERT_TRUE(light.Suspend(false));
  ExpectVec(light.m_Direction, ThirdRow(0.7853982f + 10.0f * 0.0174532924f, 0.3f - 20.0f * 0.0174532924f, -0.2f),
            "resumed");

  CLight ambient;
  ASSERT_TRUE(ambient.Construct(MakeColor(255, 1, 1, 1), CLight::LID_AMBIENT));
  // Non-zero angles make sure the zero direction comes from the light's type and not from its
  // angles.
  ambient.m_Angles = CVec3f(1, 2, 3);
  ambient.UpdateLight();
  ExpectVec(ambient.m_Direction, CVec3f(), "ambient");
}

// Gives each test a fresh manager with the built-in sets. Shutdown has to follow every test,
// because the next SetUp would otherwise stop at a second Instantiate.
class LightManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CLightManager::Instantiate();
    CreateLights();
  }
  void TearDown() override { CLightManager::Shutdown(); }
};

TEST_F(LightManagerTest, CreateLightsBuildsThreeSetsAndLeavesTheLastCurrent) {
  ASSERT_EQ(gs_NumLightSets, 3u);
  ASSERT_NE(CLightManager::gs_pCurrentLightSet, nullptr);
  EXPECT_EQ(CLightManager::gs_pCurrentLightSet->m_nSysID, 0x736F5E49u);
  const u32 ids[] = {0xBD09DA3F, 0x3CE51D51, 0x736F5E49};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(gs_LightSets[i].m_nSysID, ids[i]);
    EXPECT_EQ(gs_LightSets[i].m_nNumLights, 4u);
    EXPECT_EQ(gs_LightSets[i].m_aLights[0].m_LightType, CLight::LID_AMBIENT);
    for (u32 l = 1; l < 4; ++l) {
      EXPECT_EQ(gs_LightSets[i].m_aLights[l].m_LightType, CLight::LID_DIRECTIONAL) << i << " " << l;
    }
  }

  const CLightManager::CLightSet& level = gs_LightSets[0];
  EXPECT_EQ(level.m_aLights[1].GetColor().m_uRGBA, MakeColor(255, 255, 255, 220).m_uRGBA);
  // This set's angles are filled in, but its directions are still zero, unlike those of the other
  // two sets checked below.
  ExpectVec(level.m_aLights[1].m_Direction, CVec3f(), "the level set waits for its users");
  ExpectVec(level.m_aLights[2].m_Angles, CVec3f(-0.4014257f, 3.1415927f, 0), "table angles");
  ExpectVec(level.m_aLights[2].m_Position, CVec3f(15000, 10000, -15000), "table position");
  EXPECT_FALSE(level.m_aLights[2].m_bNegativeLight);
  EXPECT_TRUE(level.m_aLights[3].m_bNegativeLight);

  const CLightManager::CLightSet& current = gs_LightSets[2];
  EXPECT_EQ(current.m_aLights[0].GetColor().m_uRGBA, MakeColor(255, 50, 50, 50).m_uRGBA);
  EXPECT_EQ(current.m_aLights[1].GetColor().m_uRGBA, MakeColor(0, 200, 190, 195).m_uRGBA);
  ExpectVec(current.m_aLights[1].m_Position, CVec3f(17.1266f, 85.8439f, 11.4332f), "table position");
  ExpectVec(current.m_aLights[1].m_Direction, ThirdRow(0.75f, 1.91986f, 0), "updated");
  ExpectVec(current.m_aLights[3].m_Direction, ThirdRow(-1.5f, 0, 0), "updated");
  EXPECT_TRUE(current.m_aLights[3].m_bNegativeLight);
  // Zero angles give the identity rotation, whose third row is (0, 0, 1). A direction that was
  // never computed would be (0, 0, 0), so this tells the two apart.
  ExpectVec(gs_LightSets[1].m_aLights[2].m_Direction, ThirdRow(0, 0, 0), "zero angles point along z");
}

TEST_F(LightManagerTest, CreateLightsAgainRebuildsTheSameSets) {
  // A value no table holds, so that finding the old angles again shows the set was rebuilt. The
  // count must stay 3 and not grow to 6.
  gs_LightSets[0].m_aLights[1].m_Angles = CVec3f(5, 5, 5);
  CreateLights();
  EXPECT_EQ(gs_NumLightSets, 3u);
  ExpectVec(gs_LightSets[0].m_aLights[1].m_Angles, CVec3f(0.7853982f, 0, 0), "rebuilt");
}

TEST_F(LightManagerTest, SwitchingFindsSetsByIdAndIgnoresUnknownIds) {
  EXPECT_TRUE(CLightManager::DoesLightSetExist(0xBD09DA3F));
  EXPECT_FALSE(CLightManager::DoesLightSetExist(0x12345678));
  EXPECT_FALSE(CLightManager::DoesLightSetExist(0)) << "unused sets have id 0 but are not in use";
  CLightManager::SwitchToLightSet(0xBD09DA3F);
  EXPECT_EQ(CLightManager::gs_pCurrentLightSet, &gs_LightSets[0]);
  // An unknown id leaves the current set as it was; it does not clear the pointer.
  CLightManager::SwitchToLightSet(0x12345678);
  EXPECT_EQ(CLightManager::gs_pCurrentLightSet, &gs_LightSets[0]);
  CLightManager::SwitchToLightSet(0xBD09DA3F);
  EXPECT_EQ(CLightManager::gs_pCurrentLightSet, &gs_LightSets[0]);
  CLightManager::SwitchToLightSet(0x3CE51D51);
  EXPECT_EQ(CLightManager::gs_pCurrentLightSet, &gs_LightSets[1]);
  EXPECT_TRUE(CLightManager::SetLights(false));
}

TEST_F(LightManagerTest, ShutdownForgetsTheSets) {
  CLightManager::Shutdown();
  EXPECT_EQ(gs_NumLightSets, 0u);
  EXPECT_EQ(CLightManager::gs_pCurrentLightSet, nullptr);
  EXPECT_EQ(CLightManager::g_pLightManager, nullptr);
  // Shutdown also wipes the set table, so ids, light counts and enabled flags do not carry over to
  // the next Instantiate.
  EXPECT_EQ(gs_LightSets[2].m_nSysID, 0u);
  EXPECT_EQ(gs_LightSets[2].m_nNumLights, 0u);
  EXPECT_FALSE(gs_LightSets[2].m_aLights[1].m_LightEnabled);
  // TearDown calls Shutdown once more, so a manager is put back for it to take down.
  CLightManager::Instantiate();
}

using LightManagerDeathTest = LightManagerTest;

TEST_F(LightManagerDeathTest, ASecondInstantiateStops) {
  // The threadsafe style runs the test again in a new process, SetUp included, so a manager exists
  // there when the statement runs. The stop happens in that process, and this one goes on to its
  // TearDown.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(CLightManager::Instantiate(), "already instantiated");
}
}  // namespace
