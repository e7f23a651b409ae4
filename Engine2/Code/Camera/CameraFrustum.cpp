/*
 * Builds the six planes of a view frustum from camera values and classifies spheres against them.
 * A point's signed distance is its dot product with the outward normal minus the plane distance,
 * so inside is negative. Two opposite corners are kept because each plane passes through one of
 * them, which lets Transform rebuild the distances from moved corners.
 */
#include "Camera/CameraFrustum.h"

CCameraFrustum::CCameraFrustum() : m_fUnused1(0.0f), m_fUnused2(0.0f) {
  for (CPlane& plane : m_aPlanes) {
    plane.m_fDistance = 0.0f;
  }
}

void CCameraFrustum::Set(const CMtx4x4f& view, f32 tanH, f32 tanV, f32 nearZ, f32 farZ, f32,
                         const f32* offsets) {
  // With a far distance of 1000, tanH 0.5 and zero offsets, the far corners lie at x = -500 and x
  // = 500. Positive offsets shrink the volume: a near distance of 1 with offsets[0] = 0.5 starts
  // it at 1.5.
  const f32 n = nearZ + offsets[0];
  const f32 f = farZ - offsets[1];
  const f32 left = offsets[2];
  const f32 right = offsets[3];
  const f32 posY = offsets[4];
  const f32 negY = offsets[5];

  // Camera-space corners: 0-3 on the left (-x), 4-7 on the right (+x).
  const CVec3f corners[8] = {
      CVec3f(-f * tanH + left, -f * tanV + negY, f), CVec3f(-f * tanH + left, f * tanV - posY, f),
      CVec3f(-n * tanH + left, n * tanV - posY, n),  CVec3f(-n * tanH + left, -n * tanV + negY, n),
      CVec3f(f * tanH - right, -f * tanV + negY, f), CVec3f(f * tanH - right, f * tanV - posY, f),
      CVec3f(n * tanH - right, n * tanV - posY, n),  CVec3f(n * tanH - right, -n * tanV + negY, n)};
  CVec3f p[8];
  for (int i = 0; i < 8; ++i) {
    p[i] = view.TransformVector(corners[i]);
  }

  // The order of the three points decides which way each normal faces. Swapping two would turn the
  // plane inward, and TestSphere would reject what is in view.
  m_aPlanes[m_kFront].Set(p[3], p[2], p[6]);
  m_aPlanes[m_kBack].Set(p[0], p[4], p[5]);
  m_aPlanes[m_kLeft].Set(p[0], p[1], p[2]);
  m_aPlanes[m_kRight].Set(p[7], p[6], p[5]);
  m_aPlanes[m_kBottom].Set(p[5], p[6], p[2]);
  m_aPlanes[m_kTop].Set(p[0], p[3], p[7]);
  m_vecFrontLeftBottom = p[2];
  m_vecBackRightTop = p[4];
}

void CCameraFrustum::Transform(const CMtx4x4f& m) {
  // The corners move first because the new plane distances are measured from them.
  m_vecFrontLeftBottom = m.TransformVector(m_vecFrontLeftBottom);
  m_vecBackRightTop = m.TransformVector(m_vecBackRightTop);
  for (int i = 0; i < m_kNumPlanes; ++i) {
    CPlane& plane = m_aPlanes[i];
    // Back to unit length, so a uniformly scaled matrix keeps distances comparable with radii.
    plane.m_vecNormal = gNormalizeIfLong(m.RotateVector(plane.m_vecNormal));
    // Front, left and bottom meet at one corner; back, right and top at the other.
    const CVec3f& corner = (i == m_kFront || i == m_kLeft || i == m_kBottom) ? m_vecFrontLeftBottom : m_vecBackRightTop;
    plane.m_fDistance = gDot(plane.m_vecNormal, corner);
  }
}

CCameraFrustum::CullResult CCameraFrustum::TestSphere(const CSphere& sphere) const {
  const f32 r = sphere.m_fRadius;
  bool partial = false;
  for (const CPlane& plane : m_aPlanes) {
    const f32 d = gDot(plane.m_vecNormal, sphere.m_vecCenter) - plane.m_fDistance;
    if (d > r) {
      return m_kAllOut;
    }
    // The loop goes on after a partial result, since a later plane may still put the sphere out.
    // For radius 2, a distance of 3 is out, 1 or -2 is partial, and -5 is inside that plane.
    if (d >= -r) {
      partial = true;
    }
  }
  return partial ? m_kPartial : m_kAllIn;
}
