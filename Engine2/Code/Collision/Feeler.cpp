/*
 * Runs a probe segment through the shared collision tree, in either direction, and stores the hit
 * in the probe. On a miss only m_bCollision is reset; the point, normal, flags and ratio keep
 * their earlier values.
 */
#include "Collision/Feeler.h"

#include <cmath>

CCollisionTree CFeeler::m_sCollisionTree;

namespace {
const f32 kSamePoint = 0.000001f;
}  // namespace

bool CFeeler::GetCollision() {
  m_bIsFarCollision = 0;
  return CheckCollision();
}

bool CFeeler::CheckCollision() {
  if (std::fabs(m_Start.mAxis[0] - m_End.mAxis[0]) < kSamePoint &&
      std::fabs(m_Start.mAxis[1] - m_End.mAxis[1]) < kSamePoint &&
      std::fabs(m_Start.mAxis[2] - m_End.mAxis[2]) < kSamePoint) {
    return false;
  }
  m_bCollision = 0;
  if (!m_sCollisionTree.m_IsLoaded) {
    return false;
  }
  // The tree is shared by all probes, so each one installs its own filters before the query.
  m_sCollisionTree.m_ignore_1 = m_ignore_1;
  m_sCollisionTree.m_ignore_0 = m_ignore_0;
  const CVec3f& from = m_bIsFarCollision ? m_End : m_Start;
  const CVec3f& to = m_bIsFarCollision ? m_Start : m_End;
  const u32 flags = m_sCollisionTree.FindNearestPoint(from, to, m_Point, m_Normal);
  if (flags != 0) {
    m_bCollision = 1;
    m_Flags = flags;
    // The ratio is measured from m_Start in both directions: a hit 8 units along a 10-unit probe
    // gives 0.8.
    m_fDistanceRatio = gLength(m_Point - m_Start) / gLength(m_End - m_Start);
  }
  return m_bCollision != 0;
}
