// The four corners of a flat quad as the immediate-quad path takes them, and the planes a
// billboard can lie in.
#pragma once

#include "Math/Vec2f.h"
#include "System/KYVGfx/wii/PlatformGfx.h"

// Screen sprites: vertex 0 top left, 1 bottom left, 2 top right, 3 bottom right (one strip).
struct SPolyT4 {
  SPolyT4() {}
  // Texture coordinates only, corners clockwise from the top left.
  SPolyT4(f32 u0, f32 v0, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3) { SetUVs(u0, v0, u1, v1, u2, v2, u3, v3); }
  SPolyT4(const Vec2f& topLeft, const Vec2f& topRight, const Vec2f& bottomRight, const Vec2f& bottomLeft) {
    SetUVs(topLeft.x, topLeft.y, topRight.x, topRight.y, bottomRight.x, bottomRight.y, bottomLeft.x, bottomLeft.y);
  }

  void SetUVs(f32 u0, f32 v0, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3) {
    SetUV(0, u0, v0);
    SetUV(2, u1, v1);
    SetUV(3, u2, v2);
    SetUV(1, u3, v3);
  }
  void SetUV(int vertex, f32 u, f32 v) {
    m_VertexDefHW[vertex].u = u;
    m_VertexDefHW[vertex].v = v;
  }

  Vertex2DFormat m_VertexDefHW[4];
};

// A fixed type: callers may pass any value, which collapses the quad to its centre.
enum ePlane : int { PL_CAMERA = 0, PL_XY = 1, PL_XZ = 2, PL_YZ = 3 };
