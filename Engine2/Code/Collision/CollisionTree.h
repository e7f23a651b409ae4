// A binary space tree over triangles with a nearest-hit segment query. Nothing in the
// program builds or reads one; a tree is supplied by filling its arrays and setting
// m_IsLoaded. The tree owns its four arrays (allocated with new[]).
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"

enum CollisionAxis { AXIS_X = 0, AXIS_Y = 1, AXIS_Z = 2 };

struct SCollisionPolygon {
  static const u32 kTwoSided = 4;  // flag bit: hit from either side

  u16 m_PointIndex[3];  // into the tree's vertices, counter-clockwise seen from the normal's side
  u16 m_NormalIndex;    // into the tree's normals
  u32 flags;
};

// An inner node has both children; the front child holds the side where the coordinate on
// m_Axis is at least m_Offset. A node lacking a child is a leaf with its triangles.
struct SCollisionNode {
  SCollisionNode* m_BackChild;
  SCollisionNode* m_FrontChild;
  f32 m_Offset;
  CollisionAxis m_Axis;
  u32 m_NumPolygons;
  SCollisionPolygon* m_PolygonList;
};

struct SCollisionEvent {
  CVec3f pos;
  CVec3f normal;
  f32 depth;
};

class CCollisionTree {
 public:
  CCollisionTree() {}
  ~CCollisionTree();
  CCollisionTree(const CCollisionTree&) = delete;
  CCollisionTree& operator=(const CCollisionTree&) = delete;

  // The flags of the triangle that start..end crosses nearest to start, 0 for none; point
  // and normal receive the hit, the normal of a two-sided triangle turned to face the
  // segment. Triangles with a bit of m_ignore_1 set or a bit of m_ignore_0 clear are
  // skipped. An unloaded tree stops the program.
  u32 FindNearestPoint(const CVec3f& start, const CVec3f& end, CVec3f& point, CVec3f& normal);

  u32 m_NumNodes = 0;
  SCollisionNode* m_NodeList = nullptr;  // entry 0 is the root
  u32 m_NumPolygons = 0;
  SCollisionPolygon* m_PolygonList = nullptr;
  u32 m_NumVertices = 0;
  CVec3f* m_VertexList = nullptr;
  u32 m_NumNormals = 0;
  CVec3f* m_NormalList = nullptr;  // unit face normals
  // Parameters of a builder; the query does not read them.
  u32 m_TriangleLimit = 64;
  f32 m_MinDrift = 100.0f;
  u32 m_MaxTriangles = 0;
  u32 m_MaxVertices = 65536;
  u8 m_IsLoaded = 0;
  u16 m_ignore_1 = 0;
  u16 m_ignore_0 = 0;
  SCollisionEvent m_CollisionEventList[10];
  u16 m_NumberOfCollisionEvents = 0;

 private:
  // The best triangle of the node's subtree after best; end moves to each nearer hit.
  const SCollisionPolygon* SearchNode(const SCollisionNode& node, const CVec3f& start, CVec3f& end,
                                      const SCollisionPolygon* best) const;
  // Whether start..end crosses the triangle; a hit moves end to the crossing.
  bool Intersect(const SCollisionPolygon& polygon, const CVec3f& start, CVec3f& end) const;
};
