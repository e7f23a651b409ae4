// The collision tree's nearest-hit query on a hand-built tree, and feelers on the shared
// tree, unloaded as the program leaves it and loaded with the same hand-built tree.
#include <gtest/gtest.h>

#include <vector>

#include "Collision/CollisionTree.h"
#include "Collision/Feeler.h"

namespace {

const u32 kNear = SCollisionPolygon::kTwoSided | 1 | 16;  // x = 1
const u32 kMiddle = 32;                                    // x = 2, one-sided, without bit 0
const u32 kFar = SCollisionPolygon::kTwoSided | 1 | 64;   // x = 3

void ExpectVec(const CVec3f& v, f32 x, f32 y, f32 z) {
  EXPECT_NEAR(v.mAxis[0], x, 1e-5f);
  EXPECT_NEAR(v.mAxis[1], y, 1e-5f);
  EXPECT_NEAR(v.mAxis[2], z, 1e-5f);
}

// Three triangles across the x axis at x = 1, 2 and 3, facing -x, under a root split at
// x = 2.5: the far one in the front leaf, the middle and the near one, in that order, in
// the back leaf. The arrays live here; Attach lends them to a tree, Detach takes them back.
class CHandBuiltTree {
 public:
  CHandBuiltTree() {
    AddWall(3.0f, kFar);
    AddWall(2.0f, kMiddle);
    AddWall(1.0f, kNear);
    m_Nodes.resize(3);
    m_Nodes[0] = {&m_Nodes[2], &m_Nodes[1], 2.5f, AXIS_X, 0, nullptr};
    m_Nodes[1] = {nullptr, nullptr, 0.0f, AXIS_X, 1, &m_Polygons[0]};
    m_Nodes[2] = {nullptr, nullptr, 0.0f, AXIS_X, 2, &m_Polygons[1]};
  }

  void Attach(CCollisionTree& tree) {
    tree.m_NumNodes = static_cast<u32>(m_Nodes.size());
    tree.m_NodeList = m_Nodes.data();
    tree.m_NumPolygons = static_cast<u32>(m_Polygons.size());
    tree.m_PolygonList = m_Polygons.data();
    tree.m_NumVertices = static_cast<u32>(m_Vertices.size());
    tree.m_VertexList = m_Vertices.data();
    tree.m_NumNormals = static_cast<u32>(m_Normals.size());
    tree.m_NormalList = m_Normals.data();
    tree.m_IsLoaded = 1;
  }
  static void Detach(CCollisionTree& tree) {
    tree.m_NodeList = nullptr;
    tree.m_PolygonList = nullptr;
    tree.m_VertexList = nullptr;
    tree.m_NormalList = nullptr;
    tree.m_NumNodes = tree.m_NumPolygons = tree.m_NumVertices = tree.m_NumNormals = 0;
    tree.m_IsLoaded = 0;
  }

 private:
  // Counter-clockwise seen from -x, round the x axis.
  void AddWall(f32 x, u32 flags) {
    const u16 first = static_cast<u16>(m_Vertices.size());
    m_Vertices.push_back(CVec3f(x, 1, -1));
    m_Vertices.push_back(CVec3f(x, -1, -1));
    m_Vertices.push_back(CVec3f(x, 0, 2));
    const CVec3f& v0 = m_Vertices[first];
    m_Normals.push_back(gNormalizeIfLong(gCross(m_Vertices[first + 1] - v0, m_Vertices[first + 2] - v0)));
    SCollisionPolygon polygon = {{first, static_cast<u16>(first + 1), static_cast<u16>(first + 2)},
                                 static_cast<u16>(m_Normals.size() - 1), flags};
    m_Polygons.push_back(polygon);
  }

  std::vector<CVec3f> m_Vertices;
  std::vector<CVec3f> m_Normals;
  std::vector<SCollisionPolygon> m_Polygons;
  std::vector<SCollisionNode> m_Nodes;
};

class CCollisionTreeTest : public ::testing::Test {
 protected:
  void SetUp() override { m_Built.Attach(m_Tree); }
  void TearDown() override { CHandBuiltTree::Detach(m_Tree); }
  CHandBuiltTree m_Built;
  CCollisionTree m_Tree;
};

TEST_F(CCollisionTreeTest, TheHitNearestTheStartIsReportedWhateverTheLeafOrder) {
  const struct {
    CVec3f start;
    CVec3f end;
    u32 flags;  // 0: no hit
    f32 x;
    f32 normalX;
    const char* what;
  } kCases[] = {
      {CVec3f(0, 0, 0), CVec3f(4, 0, 0), kNear, 1, -1, "through all three"},
      {CVec3f(0, 0.2f, 0.5f), CVec3f(4, 0.2f, 0.5f), kNear, 1, -1, "off the axis"},
      {CVec3f(1.5f, 0, 0), CVec3f(4, 0, 0), kMiddle, 2, -1, "from between the first two"},
      {CVec3f(4, 0, 0), CVec3f(0, 0, 0), kFar, 3, 1, "from behind: the two-sided one, normal turned"},
      {CVec3f(2.5f, 0, 0), CVec3f(0, 0, 0), kNear, 1, 1, "a one-sided one is missed from behind"},
      {CVec3f(0, 0, 0), CVec3f(0.9f, 0, 0), 0, 0, 0, "short of every triangle"},
      {CVec3f(0, 1.5f, 0), CVec3f(4, 1.5f, 0), 0, 0, 0, "beside them"},
      {CVec3f(1, -0.5f, 0), CVec3f(1, 0.5f, 0), 0, 0, 0, "grazing a two-sided one in its plane"},
      {CVec3f(0, 0, -1), CVec3f(4, 0, -1), kNear, 1, -1, "along an edge counts"},
  };
  for (const auto& c : kCases) {
    CVec3f point(9, 9, 9);
    CVec3f normal(9, 9, 9);
    ASSERT_EQ(m_Tree.FindNearestPoint(c.start, c.end, point, normal), c.flags) << c.what;
    if (c.flags != 0) {
      ExpectVec(point, c.x, c.start.mAxis[1], c.start.mAxis[2]);
      ExpectVec(normal, c.normalX, 0, 0);
    } else {
      ExpectVec(point, 9, 9, 9);
    }
  }
}

TEST_F(CCollisionTreeTest, IgnoreMasksSkipTriangles) {
  const struct {
    u16 ignore1;
    u16 ignore0;
    u32 flags;
  } kCases[] = {
      {16, 0, kMiddle},       // a set bit of ignore_1 skips the near one
      {16 | 32, 0, kFar},     //
      {0, 1, kNear},          // the middle one lacks bit 0
      {0, 1 | 64, kFar},      // every bit of ignore_0 must be set
      {0, 128, 0},            // none has it
      {SCollisionPolygon::kTwoSided, 0, kMiddle},
  };
  for (const auto& c : kCases) {
    m_Tree.m_ignore_1 = c.ignore1;
    m_Tree.m_ignore_0 = c.ignore0;
    CVec3f point;
    CVec3f normal;
    EXPECT_EQ(m_Tree.FindNearestPoint(CVec3f(0, 0, 0), CVec3f(4, 0, 0), point, normal), c.flags)
        << c.ignore1 << " " << c.ignore0;
  }
}

TEST(CCollisionTreeDeathTest, AnUnloadedTreeCannotBeQueried) {
  CCollisionTree tree;
  CVec3f point;
  CVec3f normal;
  EXPECT_DEATH(tree.FindNearestPoint(CVec3f(), CVec3f(1, 1, 1), point, normal), "not loaded");
}

TEST(CFeelerTest, TheSharedTreeIsUnloadedSoProbesMiss) {
  EXPECT_FALSE(CFeeler::m_sCollisionTree.m_IsLoaded);
  CFeeler feeler;
  EXPECT_EQ(feeler.m_ignore_0, 1);
  EXPECT_EQ(feeler.m_ignore_1, 0);
  feeler.m_End = CVec3f(0, 0, 10);
  feeler.m_bCollision = 1;
  EXPECT_FALSE(feeler.GetCollision());
  EXPECT_FALSE(feeler.m_bCollision);
}

class CFeelerOnATreeTest : public ::testing::Test {
 protected:
  void SetUp() override { m_Built.Attach(CFeeler::m_sCollisionTree); }
  void TearDown() override { CHandBuiltTree::Detach(CFeeler::m_sCollisionTree); }
  CHandBuiltTree m_Built;
};

TEST_F(CFeelerOnATreeTest, AHitGivesPointNormalFlagsAndDistanceRatio) {
  CFeeler feeler;
  feeler.m_End = CVec3f(4, 0, 0);
  ASSERT_TRUE(feeler.GetCollision());
  EXPECT_TRUE(feeler.m_bCollision);
  ExpectVec(feeler.m_Point, 1, 0, 0);
  ExpectVec(feeler.m_Normal, -1, 0, 0);
  EXPECT_EQ(feeler.m_Flags, kNear);
  EXPECT_FLOAT_EQ(feeler.m_fDistanceRatio, 0.25f);

  feeler.m_bIsFarCollision = 1;
  ASSERT_TRUE(feeler.CheckCollision());
  ExpectVec(feeler.m_Point, 3, 0, 0);
  ExpectVec(feeler.m_Normal, 1, 0, 0);
  EXPECT_EQ(feeler.m_Flags, kFar);
  EXPECT_FLOAT_EQ(feeler.m_fDistanceRatio, 0.75f) << "measured from the start";
  ASSERT_TRUE(feeler.GetCollision());
  EXPECT_FALSE(feeler.m_bIsFarCollision);
  EXPECT_EQ(feeler.m_Flags, kNear);

  // The feeler's masks go to the tree: by default the middle one, without bit 0, is skipped.
  feeler.m_Start = CVec3f(1.5f, 0, 0);
  ASSERT_TRUE(feeler.GetCollision());
  EXPECT_EQ(feeler.m_Flags, kFar);
  feeler.m_ignore_0 = 0;
  ASSERT_TRUE(feeler.GetCollision());
  EXPECT_EQ(feeler.m_Flags, kMiddle);
  feeler.m_ignore_1 = 32 | 64;
  EXPECT_FALSE(feeler.GetCollision());
  EXPECT_FALSE(feeler.m_bCollision);
  EXPECT_EQ(CFeeler::m_sCollisionTree.m_ignore_1, 32 | 64);
}

TEST_F(CFeelerOnATreeTest, AProbeWithoutLengthIsFalseAndKeepsTheLastResult) {
  CFeeler feeler;
  feeler.m_End = CVec3f(4, 0, 0);
  ASSERT_TRUE(feeler.GetCollision());
  feeler.m_Start = CVec3f(2, 0, 0);
  feeler.m_End = CVec3f(2, 0.0000005f, 0);
  EXPECT_FALSE(feeler.GetCollision());
  EXPECT_TRUE(feeler.m_bCollision);
  ExpectVec(feeler.m_Point, 1, 0, 0);
  EXPECT_EQ(feeler.m_Flags, kNear);
}

}  // namespace
