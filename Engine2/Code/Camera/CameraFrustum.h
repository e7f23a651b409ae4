// A view frustum of six planes whose normals point out of it, for culling bounding spheres.
#pragma once

#include "Console/Types.h"
#include "Geometry/Plane.h"
#include "Geometry/Sphere.h"
#include "Math/Mtx4x4f.h"
#include "Math/Vec3f.h"

class CCameraFrustum {
 public:
  enum CullPlane { m_kFront = 0, m_kBack = 1, m_kLeft = 2, m_kRight = 3, m_kBottom = 4, m_kTop = 5, m_kNumPlanes = 6 };
  enum CullPlaneBitmask {
    m_kFrontBit = 1,
    m_kBackBit = 2,
    m_kLeftBit = 4,
    m_kRightBit = 8,
    m_kBottomBit = 16,
    m_kTopBit = 32
  };
  enum CullResult { m_kAllOut = 0, m_kPartial = 1, m_kAllIn = 2 };

  // Six planes through the origin with zero normals; both corners zero.
  CCameraFrustum();

  // The frustum of a camera whose rows are right, up, forward and position: half-angle
  // tangents tanH (x) and tanV (y), near and far distances along forward. offsets[6] move
  // the near and far planes in (0, 1) and pull the sides in: 2 left (-x), 3 right (+x),
  // 4 the +y side, 5 the -y side. The unused argument is ignored.
  void Set(const CMtx4x4f& view, f32 tanH, f32 tanV, f32 nearZ, f32 farZ, f32 unused, const f32* offsets);

  // Moves the frustum by m: corners as points, normals rotated and made unit length again.
  // Exact for rotations, translations and uniform scales.
  void Transform(const CMtx4x4f& m);

  // Out when the centre is more than the radius outside any plane (tested in plane order),
  // partial when it lies within the radius of some plane, else in.
  CullResult TestSphere(const CSphere& sphere) const;

  CPlane m_aPlanes[m_kNumPlanes];
  CVec3f m_vecFrontLeftBottom;
  f32 m_fUnused1;
  CVec3f m_vecBackRightTop;
  f32 m_fUnused2;
};
