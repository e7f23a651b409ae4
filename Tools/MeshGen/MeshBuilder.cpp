/*
 * Samples surfaces, given as functions over the unit square, into one growing vertex list and
 * keeps the triangle strips over them by material. Finish then joins each material's strips into
 * one group. Indices are 16 bits and count from the mesh's first vertex, so all grids of one
 * builder together must stay within 65536 vertices.
 */
#include "Tools/MeshGen/MeshBuilder.h"

#include <cmath>

namespace {
const f32 kTwoPi = 6.28318531f;
// The graphics processor's front faces turn clockwise on the screen.
const bool kFrontClockwise = true;
}  // namespace

CVec3f gOvalPoint(f32 a, f32 b, f32 s, f32 k) {
  return CVec3f(a * k * std::cos(kTwoPi * s), 0.0f, b * k * std::sin(kTwoPi * s));
}

// Dividing by the half axes, where the point multiplies by them, keeps the normal square to an
// oval that is no circle. Neither may be zero.
CVec3f gOvalNormal(f32 a, f32 b, f32 s) {
  return gNormalizeIfLong(CVec3f(std::cos(kTwoPi * s) / a, 0.0f, std::sin(kTwoPi * s) / b));
}

// Columns and rows must be at least 1, as both are divisors. On a closed surface the last column
// repeats the first one's positions, so it can carry its own texture coordinate.
void CMeshBuilder::AddGrid(u16 material, u32 columns, u32 rows, u32 color, const Surface& surface) {
  const u32 base = static_cast<u32>(m_Mesh.vertices.size());
  for (u32 r = 0; r <= rows; ++r) {
    for (u32 c = 0; c <= columns; ++c) {
      const SPoint p = surface(static_cast<f32>(c) / static_cast<f32>(columns), static_cast<f32>(r) / static_cast<f32>(rows));
      SVertexSource v;
      v.position = p.position;
      v.normal = p.normal;
      v.u = p.u;
      v.v = p.v;
      v.color = color;
      m_Mesh.vertices.push_back(v);
    }
  }
  if (m_Strips.size() <= material) {
    m_Strips.resize(material + 1u);
  }
  // The strips' first triangle (row r + 1, row r, row r + 1 next) turns as the surface's
  // s and t directions do; it is flipped so that its front faces along the normal.
  const SPoint mid = surface(0.5f, 0.5f);
  const f32 e = 0.01f;
  // One measurement at the middle decides for the whole grid, so the surface must have area there
  // and keep its normals on one side throughout.
  const CVec3f ds = surface(0.5f + e, 0.5f).position - surface(0.5f - e, 0.5f).position;
  const CVec3f dt = surface(0.5f, 0.5f + e).position - surface(0.5f, 0.5f - e).position;
  const bool bFlip = (gDot(gCross(dt, ds), mid.normal) < 0.0f) != kFrontClockwise;
  for (u32 r = 0; r < rows; ++r) {
    std::vector<u16> strip;
    for (u32 c = 0; c <= columns; ++c) {
      // With 2 columns and base 0, column 1 of the first row gives upper 4 and lower 1.
      const u16 upper = static_cast<u16>(base + (r + 1) * (columns + 1) + c);
      const u16 lower = static_cast<u16>(base + r * (columns + 1) + c);
      strip.push_back(bFlip ? lower : upper);
      strip.push_back(bFlip ? upper : lower);
    }
    m_Strips[material].push_back(strip);
  }
}

// The groups are added to the member mesh itself, so this is called once, after the last grid.
SMeshSource CMeshBuilder::Finish() {
  for (size_t k = 0; k < m_Strips.size(); ++k) {
    if (!m_Strips[k].empty()) {
      m_Mesh.groups.push_back({static_cast<u16>(k), {gJoinStrips(m_Strips[k])}});
    }
  }
  return m_Mesh;
}

// Each face is a grid with four vertices of its own, 24 in all, because the normals differ at
// shared corners.
void gAddBox(CMeshBuilder& b, u16 material, const CVec3f& centre, const CVec3f& half) {
  for (int axis = 0; axis < 3; ++axis) {
    for (f32 side : {-1.0f, 1.0f}) {
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      b.AddGrid(material, 1, 1, 0xFFFFFFFF, [=](f32 s, f32 t) {
        CMeshBuilder::SPoint p;
        f32 at[3], n[3] = {0, 0, 0};
        at[axis] = side * half.mAxis[axis];
        at[u] = (2.0f * s - 1.0f) * half.mAxis[u];
        at[v] = (2.0f * t - 1.0f) * half.mAxis[v];
        n[axis] = side;
        p.position = centre + CVec3f(at[0], at[1], at[2]);
        p.normal = CVec3f(n[0], n[1], n[2]);
        p.u = s;
        p.v = t;
        return p;
      });
    }
  }
}
