// Which lights reach the object being drawn: the three nearest omni lights in reach and the
// spot lights whose cones touch its sphere, with light positions and directions taken into
// the object's space.
#include <gtest/gtest.h>

#include "LightSetFiles.h"

namespace lights_test {
namespace {
class SceneLightsChoiceTest : public CSceneLightsTest {
 protected:
  // The indices chosen for a sphere.
  std::vector<u32> Chosen(const CSphere* pSphere, const CMtx4x4f* pMatrix = nullptr) {
    m_Set.m_pCurrentBoundingSphere = pSphere;
    m_Set.m_pCurrentInverseWorldspaceMatrix = pMatrix;
    for (u32 i = 0; i < m_Set.m_NumLights; ++i) {
      m_Set.m_pEnabledThisFrame[i] = 0;
    }
    m_Set.CalculateClosestLights();
    std::vector<u32> chosen;
    for (u32 i = 0; i < m_Set.m_NumLights; ++i) {
      if (m_Set.m_pEnabledThisFrame[i] != 0) {
        chosen.push_back(i);
      }
    }
    return chosen;
  }
  const CSphere m_UnitSphere{CVec3f(), 1.0f};
};

TEST_F(SceneLightsChoiceTest, TheThreeNearestOmniLightsAreChosenBesideTheSpots) {
  // Squared distances 9, 1, 16, 4, 25.
  ASSERT_TRUE(LoadSet({Omni(CVec3f(3, 0, 0)), Omni(CVec3f(0, 1, 0)), Omni(CVec3f(0, 0, 4)), Omni(CVec3f(-2, 0, 0)),
                       Omni(CVec3f(0, -5, 0)), Spot(CVec3f(0, 0, 10), CVec3f(0, 0, -1), 5, 10)}));
  EXPECT_EQ(Chosen(&m_UnitSphere), (std::vector<u32>{0, 1, 3, 5}));
}

TEST_F(SceneLightsChoiceTest, AnOmniLightReachesAsFarAsItsFalloffPlusTheRadius) {
  ASSERT_TRUE(LoadSet({Omni(CVec3f(12, 0, 0), 10.0f), Omni(CVec3f(1000, 0, 0), 0.0f)}));
  const CSphere small(CVec3f(), 1.0f);
  const CSphere large(CVec3f(), 3.0f);
  EXPECT_EQ(Chosen(&small), (std::vector<u32>{1})) << "falloff 0 reaches everywhere";
  EXPECT_EQ(Chosen(&large), (std::vector<u32>{0, 1}));
}

TEST_F(SceneLightsChoiceTest, WithoutASphereNothingIsChosenAndDisabledLightsNeverAre) {
  ASSERT_TRUE(LoadSet({Omni(CVec3f(1, 0, 0)), Spot(CVec3f(0, 0, 5), CVec3f(0, 0, -1), 10, 20)}));
  EXPECT_TRUE(Chosen(nullptr).empty());
  m_Set.GetLightByIndex(0)->enabled = 0;
  EXPECT_EQ(Chosen(&m_UnitSphere), (std::vector<u32>{1}));
}

TEST_F(SceneLightsChoiceTest, SpotLightsAreChosenWhenTheirConeTouchesTheSphere) {
  ASSERT_TRUE(
      LoadSet({Spot(CVec3f(0, 0, 10), CVec3f(0, 0, -1), 5, 10), Spot(CVec3f(0, 0, 10), CVec3f(0, 0, 1), 5, 10),
               Spot(CVec3f(5, 0, 10), CVec3f(0, 0, -1), 1, 2), Spot(CVec3f(5, 0, 10), CVec3f(0, 0, -1), 30, 40)}));
  EXPECT_EQ(Chosen(&m_UnitSphere), (std::vector<u32>{0, 3}))
      << "pointing away, or too narrow to reach 5 units aside, misses";
}

TEST_F(SceneLightsChoiceTest, LightsAreTakenIntoTheObjectsSpace) {
  // The object stands at (0, 100, 0), turned a quarter about y; its inverse takes world points
  // and directions into its space, where the sphere is.
  CMtx4x4f world;
  world.SetRotateY(1.5707964f);
  world.mTrans = CVec4f(0, 100, 0, 1);
  CMtx4x4f inverse;
  inverse.Invert(world);
  ASSERT_TRUE(LoadSet({Omni(world.TransformVector(CVec3f(1, 0, 0)), 2.0f),
                       Spot(world.TransformVector(CVec3f(0, 0, 10)), world.RotateVector(CVec3f(0, 0, -1)), 5, 10)}));
  EXPECT_TRUE(Chosen(&m_UnitSphere).empty()) << "in world space both miss the sphere";
  EXPECT_EQ(Chosen(&m_UnitSphere, &inverse), (std::vector<u32>{0, 1}));
}
}  // namespace
}  // namespace lights_test
