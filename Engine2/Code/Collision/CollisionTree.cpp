/*
 * Finds the triangle a segment hits first by walking a binary space tree. FindNearestPoint starts
 * with the full segment, and each hit pulls its end in to the crossing, so later triangles count
 * only if they are at least as near. SearchNode picks the subtrees and filters by flags, while
 * Intersect does the geometry.
 */
#include "Collision/CollisionTree.h"

#include <cmath>

#include "System/Core/SysAssert.h"

namespace {
const f32 kSlack = 0.5f;  // how far past a splitting plane a segment still searches the other side
const f32 kParallel = 0.000001f;
}  // namespace

CCollisionTree::~CCollisionTree() {
  // Only the tree's own arrays are freed. The child and triangle pointers inside nodes are not
  // followed, so whatever they point to must be owned by these arrays or elsewhere.
  delete[] m_NodeList;
  delete[] m_PolygonList;
  delete[] m_VertexList;
  delete[] m_NormalList;
}

u32 CCollisionTree::FindNearestPoint(const CVec3f& start, const CVec3f& end, CVec3f& point, CVec3f& normal) {
  SysAssert(m_IsLoaded, "CCollisionTree::FindNearestPoint - the tree is not loaded!\n");
  CVec3f hit = end;
  const SCollisionPolygon* best = SearchNode(m_NodeList[0], start, hit, nullptr);
  if (best == nullptr) {
    return 0;
  }
  point = hit;
  normal = m_NormalList[best->m_NormalIndex];
  if ((best->flags & SCollisionPolygon::kTwoSided) != 0 && gDot(normal, end - start) >= 0.0f) {
    normal = -normal;
  }
  return best->flags;
}

const SCollisionPolygon* CCollisionTree::SearchNode(const SCollisionNode& node, const CVec3f& start, CVec3f& end,
                                                    const SCollisionPolygon* best) const {
  if (node.m_BackChild != nullptr && node.m_FrontChild != nullptr) {
    const f32 s = start.mAxis[node.m_Axis];
    if (s >= node.m_Offset - kSlack || end.mAxis[node.m_Axis] >= node.m_Offset - kSlack) {
      best = SearchNode(*node.m_FrontChild, start, end, best);
    }
    // The end may have moved closer during the front search, which can rule this side out. With
    // the plane at 10, a segment from 12 to 5 that hits at 11 skips the back child, as both 12 and
    // 11 exceed 10.5.
    if (s <= node.m_Offset + kSlack || end.mAxis[node.m_Axis] <= node.m_Offset + kSlack) {
      best = SearchNode(*node.m_BackChild, start, end, best);
    }
    return best;
  }
  for (u32 i = 0; i < node.m_NumPolygons; ++i) {
    const SCollisionPolygon& polygon = node.m_PolygonList[i];
    // With m_ignore_0 = 1, a triangle with flags 4 is skipped and one with flags 5 is tested.
    if ((polygon.flags & m_ignore_1) != 0 || (polygon.flags & m_ignore_0) != m_ignore_0) {
      continue;
    }
    if (Intersect(polygon, start, end)) {
      best = &polygon;
    }
  }
  return best;
}

bool CCollisionTree::Intersect(const SCollisionPolygon& polygon, const CVec3f& start, CVec3f& end) const {
  const CVec3f& n = m_NormalList[polygon.m_NormalIndex];
  const CVec3f& v0 = m_VertexList[polygon.m_PointIndex[0]];
  const CVec3f& v1 = m_VertexList[polygon.m_PointIndex[1]];
  const CVec3f& v2 = m_VertexList[polygon.m_PointIndex[2]];
  const CVec3f d = end - start;
  const f32 k = gDot(n, d);
  // A negative k means the segment runs against the normal, toward the front face. A k of zero is
  // rejected for both kinds of triangle, which keeps the division below from dividing by zero.
  if (k >= 0.0f && ((polygon.flags & SCollisionPolygon::kTwoSided) == 0 || std::fabs(k) < kParallel)) {
    return false;
  }
  // A start 3 units in front of the plane and a segment running 6 units straight against the
  // normal give t = -3 / -6 = 0.5.
  const f32 t = -gDot(n, start - v0) / k;
  if (t < 0.0f || t > 1.0f) {
    return false;
  }
  const CVec3f p = start + d * t;
  // Each edge's inward side is n cross edge, which relies on the counter-clockwise vertex order.
  // Points exactly on an edge count as hits, so a crossing on a shared edge is not lost.
  if (gDot(gCross(n, v1 - v0), p - v0) < 0.0f || gDot(gCross(n, v2 - v1), p - v1) < 0.0f ||
      gDot(gCross(n, v0 - v2), p - v2) < 0.0f) {
    return false;
  }
  end = p;
  return true;
}
