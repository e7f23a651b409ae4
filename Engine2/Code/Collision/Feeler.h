// A probe segment that asks the one shared collision tree for the first triangle it
// crosses. The shared tree is never loaded in this program, so every probe misses.
#pragma once

#include "Collision/CollisionTree.h"
#include "Console/Types.h"
#include "Math/Vec3f.h"

class CFeeler {
 public:
  CFeeler() {}

  // Probes from m_Start toward m_End.
  bool GetCollision();
  // Probes toward m_Start from m_End when m_bIsFarCollision is set (the hit nearest the
  // end), else from m_Start. A probe shorter than 1e-6 on every axis is false at once and
  // keeps the results of the last one.
  bool CheckCollision();

  CVec3f m_Start;
  CVec3f m_End;
  u16 m_ignore_1 = 0;
  u16 m_ignore_0 = 1;  // by default only triangles with flag bit 0 count
  CVec3f m_Normal;
  CVec3f m_Point;
  u32 m_Flags = 0;
  f32 m_fDistanceRatio = 0.0f;  // of the hit from m_Start, as a fraction of the probe's length
  u8 m_bCollision = 0;
  u8 m_bIsFarCollision = 0;

  static CCollisionTree m_sCollisionTree;
};
