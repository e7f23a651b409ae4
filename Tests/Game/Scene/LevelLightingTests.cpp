// The level's light settings: the ambient colour, the three directional lights' colours
// (negative ones darken), first angles and switches, and what a level without keys keeps.
#include <gtest/gtest.h>

#include "Game/Code/GameFlow.h"
#include "Game/Code/LevelManager.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/LightManager.h"
#include "Table/Table.h"

namespace {

const u32 kTableLightSet = 0xBD09DA3F;
const u32 kAmbient = 0xBB621328;
// Entry i of these three arrays belongs to light i + 1 of the set; light 0 is the ambient one.
const u32 kColour[3] = {0x3982780A, 0xA08B29B0, 0xD78C1926};
const u32 kAngle[3] = {0xB21A5819, 0x2B1309A3, 0x5C143935};
const u32 kSwitch[3] = {0x14F9FF2D, 0x8DF0AE97, 0xFAF79E01};

class CLevelLightingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CTable* global = CTable::s_pGlobalTable;
    // The global table outlasts a test, so the old tables go first and each test starts with a
    // level that has no light keys.
    global->Delete(CStringToID("LightingLevels"));
    global->Delete(CStringToID("LightingMenu"));
    m_pLevel = global->AddTable(CStringToID("LightingLevels"))->AddTable(CStringToID("lit_level"));
    m_pLevel->AddString(CStringToID("displayName"), "Lit Level");
    global->AddTable(CStringToID("LightingMenu"))->AddSysIDToTail(CStringToID("lit_level"));
    CLevelManager::Get()->Init("LightingLevels", "LightingMenu", "LevelLockTable");
    CLevelManager::Get()->SetCurrentLevel(CStringToID("lit_level"));
    CreateLights();
    CLightManager::SwitchToLightSet(kTableLightSet);
    // Suspended beforehand, so that a light found enabled later was enabled by the call under
    // test.
    for (CLight& light : Set().m_aLights) {
      light.Suspend(true);
    }
    // A copy by value, against which the tests check the colours and angles that must not change.
    m_Loaded = Set();
  }
  // Makes the lights anew so that changed colours and switches do not reach later tests.
  void TearDown() override { CreateLights(); }

  static CLightManager::CLightSet& Set() { return *CLightManager::gs_pCurrentLightSet; }
  static void ExpectColour(const CLight& light, u8 r, u8 g, u8 b) {
    EXPECT_EQ(light.m_Color.m_RGBA.alpha, 255);
    EXPECT_EQ(light.m_Color.m_RGBA.red, r);
    EXPECT_EQ(light.m_Color.m_RGBA.green, g);
    EXPECT_EQ(light.m_Color.m_RGBA.blue, b);
  }

  CTable* m_pLevel = nullptr;
  CLightManager::CLightSet m_Loaded;
};

TEST_F(CLevelLightingTest, WithoutKeysEveryLightIsEnabledAndKeepsItsColourAndAngles) {
  // Starts from another set, to show that the call itself selects the table's set.
  CLightManager::SwitchToLightSet(0x3CE51D51);
  CGameFlow::Get().SetUpPerLevelLighting();
  ASSERT_EQ(CLightManager::gs_pCurrentLightSet->m_nSysID, kTableLightSet);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Set().m_aLights[i].m_LightEnabled);
    EXPECT_EQ(Set().m_aLights[i].m_Color.m_uRGBA, m_Loaded.m_aLights[i].m_Color.m_uRGBA);
    EXPECT_EQ(Set().m_aLights[i].m_Angles.mAxis[0], m_Loaded.m_aLights[i].m_Angles.mAxis[0]);
  }
}

TEST_F(CLevelLightingTest, KeysSetColoursNegativeLightsAnglesAndSwitches) {
  // Fractions are cut off, not rounded: 30.9 becomes 30.
  m_pLevel->AddVec3f(kAmbient, 30.9f, 40.0f, 255.0f);
  // A negative colour is stored by its size, 40, 40, 0, with the light marked as negative.
  m_pLevel->AddVec3f(kColour[0], -40.0f, -40.0f, 0.0f);
  m_pLevel->AddFloat(kAngle[0], 90.0f);
  m_pLevel->AddSysID(kSwitch[0], CStringToID("on"));
  m_pLevel->AddVec3f(kColour[1], 200.0f, 100.5f, 0.0f);
  m_pLevel->AddSysID(kSwitch[1], CStringToID("off"));
  // An angle may also be an integer entry.
  m_pLevel->AddInteger(kAngle[2], -45);
  // Set beforehand to show that a positive colour clears the mark.
  Set().m_aLights[2].m_bNegativeLight = true;
  CGameFlow::Get().SetUpPerLevelLighting();

  ExpectColour(Set().m_aLights[0], 30, 40, 255);
  EXPECT_TRUE(Set().m_aLights[0].m_LightEnabled);
  ExpectColour(Set().m_aLights[1], 40, 40, 0);
  EXPECT_TRUE(Set().m_aLights[1].m_bNegativeLight);
  // The factor is slightly larger than pi / 180, so an exact conversion to radians would fail
  // here. Only axis 0 is set.
  EXPECT_FLOAT_EQ(Set().m_aLights[1].m_Angles.mAxis[0], 90.0f * 0.0174546894f);
  EXPECT_EQ(Set().m_aLights[1].m_Angles.mAxis[1], m_Loaded.m_aLights[1].m_Angles.mAxis[1]);
  EXPECT_TRUE(Set().m_aLights[1].m_LightEnabled);
  // A light that is switched off still gets its colour.
  ExpectColour(Set().m_aLights[2], 200, 100, 0);
  EXPECT_FALSE(Set().m_aLights[2].m_bNegativeLight);
  EXPECT_FALSE(Set().m_aLights[2].m_LightEnabled);
  EXPECT_EQ(Set().m_aLights[3].m_Color.m_uRGBA, m_Loaded.m_aLights[3].m_Color.m_uRGBA);
  EXPECT_FLOAT_EQ(Set().m_aLights[3].m_Angles.mAxis[0], -45.0f * 0.0174546894f);
  EXPECT_TRUE(Set().m_aLights[3].m_LightEnabled);
}

TEST_F(CLevelLightingTest, AColourOutOfRangeStopsNamingTheLevelAndTheKey) {
  const struct {
    // A directional colour may not mix signs or go beyond 255 either way, and the ambient colour
    // may not be negative. 255.5 is refused although cutting it off would give 255.
    u32 key;
    f32 r, g, b;
  } kCases[] = {{kColour[0], -40, 10, 0}, {kColour[2], 256, 0, 0}, {kColour[1], 0, 0, -256},
                {kAmbient, -1, 0, 0},     {kAmbient, 0, 255.5f, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(GetStringFromSysID(c.key));
    m_pLevel->AddVec3f(c.key, c.r, c.g, c.b);
    const std::string pattern = std::string("level SYSID_[0-9A-F]* \"Lit Level\": light colour ") + GetStringFromSysID(c.key);
    EXPECT_DEATH(CGameFlow::Get().SetUpPerLevelLighting(), pattern);
    // The program stops only in the child process, so the bad key is still in this table and would
    // make the next case fail for the wrong key.
    m_pLevel->Delete(c.key);
  }
}

}  // namespace
