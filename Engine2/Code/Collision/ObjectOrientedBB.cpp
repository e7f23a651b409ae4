/*
 * Tests two oriented boxes for overlap with the separating axis theorem. Each box is held as a
 * centre and three half-extent vectors, whose lengths are the half sizes and whose directions are
 * the box axes. CollidesWith returns false at the first axis with a gap.
 */
#include "Collision/ObjectOrientedBB.h"

#include <cmath>

#include "Math/Mtx4x4f.h"

// The two corners supply only sizes, in either order per axis; the box is centred on position, not
// on their midpoint. The rotation turns the half extents and leaves the centre alone.
CObjectOrientedBB::CObjectOrientedBB(CVec3f boxMin, CVec3f boxMax, CVec3f position, CMtx4x4f* pRotation)
    : m_R(0.5f * std::fabs(boxMax.mAxis[0] - boxMin.mAxis[0]), 0.0f, 0.0f),
      m_S(0.0f, 0.5f * std::fabs(boxMax.mAxis[1] - boxMin.mAxis[1]), 0.0f),
      m_T(0.0f, 0.0f, 0.5f * std::fabs(boxMax.mAxis[2] - boxMin.mAxis[2])),
      m_Position(position) {
  if (pRotation != nullptr) {
    m_R = pRotation->RotateVector(m_R);
    m_S = pRotation->RotateVector(m_S);
    m_T = pRotation->RotateVector(m_T);
  }
}

// The fifteen candidate axes: this box's three, the other's three, and the nine cross
// products. Comparisons are strict and carry no tolerance.
bool CObjectOrientedBB::CollidesWith(const CObjectOrientedBB& other) const {
  const CVec3f* halfA[3] = {&m_R, &m_S, &m_T};
  const CVec3f* halfB[3] = {&other.m_R, &other.m_S, &other.m_T};
  f32 a[3];
  f32 b[3];
  CVec3f axisA[3];
  CVec3f axisB[3];
  for (int i = 0; i < 3; ++i) {
    a[i] = gLength(*halfA[i]);
    b[i] = gLength(*halfB[i]);
    axisA[i] = gNormalizeIfLong(*halfA[i]);
    axisB[i] = gNormalizeIfLong(*halfB[i]);
  }
  const CVec3f d = other.m_Position - m_Position;
  f32 t[3];
  f32 r[3][3];
  f32 absR[3][3];
  for (int i = 0; i < 3; ++i) {
    // The centre offset is expressed in this box's axes, and r holds the cosines between the two
    // sets of axes, so the tests below need no more vector work.
    t[i] = gDot(d, axisA[i]);
    for (int j = 0; j < 3; ++j) {
      r[i][j] = gDot(axisA[i], axisB[j]);
      absR[i][j] = std::fabs(r[i][j]);
    }
  }
  for (int i = 0; i < 3; ++i) {
    // For aligned boxes with half sizes of 1, centres 2.5 apart on x give 2.5 > 2 and a gap; at
    // exactly 2 they touch, which counts as a collision.
    if (std::fabs(t[i]) > a[i] + b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2]) {
      return false;
    }
  }
  for (int j = 0; j < 3; ++j) {
    if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >
        a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j] + b[j]) {
      return false;
    }
  }
  for (int i = 0; i < 3; ++i) {
    const int k = (i + 1) % 3;
    const int l = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int m = (j + 1) % 3;
      const int n = (j + 2) % 3;
      // The axis is this box's axis i crossed with the other's axis j. It is perpendicular to
      // both, so a[i] and b[j] drop out of the sum. For exactly parallel edges both sides come to
      // zero, and the strict comparison reports no gap.
      if (std::fabs(t[l] * r[k][j] - t[k] * r[l][j]) >
          a[k] * absR[l][j] + a[l] * absR[k][j] + b[m] * absR[i][n] + b[n] * absR[i][m]) {
        return false;
      }
    }
  }
  return true;
}
