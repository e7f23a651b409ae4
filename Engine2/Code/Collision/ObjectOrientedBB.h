// An oriented box: three half-axes (direction and half-length along the box's own x, y and
// z) about a centre, with an overlap test by separating axes.
#pragma once

#include "Math/Vec3f.h"

class CMtx4x4f;

class CObjectOrientedBB {
 public:
  // The box with the extents of boxMin..boxMax, turned by pRotation (null: unturned; its
  // translation is not used) and centred on position.
  CObjectOrientedBB(CVec3f boxMin, CVec3f boxMax, CVec3f position, CMtx4x4f* pRotation);

  // Whether the boxes overlap; boxes that only touch collide.
  bool CollidesWith(const CObjectOrientedBB& other) const;

  CVec3f m_R;
  CVec3f m_S;
  CVec3f m_T;
  CVec3f m_Position;
};
