// Building the meshes of the procedural models: vertices and rows of triangle strips, for
// grids over a parameter rectangle (discs, ovals, swept profiles, quads).
#pragma once

#include <functional>
#include <vector>

#include "Console/Types.h"
#include "Math/Vec3f.h"
#include "Tools/AssetWriter/MeshWriter.h"

class CMeshBuilder {
 public:
  // One point of a grid: where it is, its normal and texture coordinate.
  struct SPoint {
    CVec3f position;
    CVec3f normal;
    f32 u = 0.0f;
    f32 v = 0.0f;
  };
  using Surface = std::function<SPoint(f32 s, f32 t)>;

  explicit CMeshBuilder(u32 name) { m_Mesh.name = name; }

  // A (columns + 1) x (rows + 1) grid of surface(s, t) over s, t in [0, 1], drawn with
  // material; each row of quads one strip. The front faces the side the normals point to.
  void AddGrid(u16 material, u32 columns, u32 rows, u32 color, const Surface& surface);
  // How many vertices the grids so far have made.
  size_t NumVertices() const { return m_Mesh.vertices.size(); }
  // The mesh, one run of joined strips per material in ascending order.
  SMeshSource Finish();

 private:
  SMeshSource m_Mesh;
  std::vector<std::vector<std::vector<u16>>> m_Strips;  // per material
};

// An oval of half axes a (x) and b (z) at angle 2 pi s, scaled by k: its point and outward normal.
CVec3f gOvalPoint(f32 a, f32 b, f32 s, f32 k);
CVec3f gOvalNormal(f32 a, f32 b, f32 s);
// The six faces of the box of half sizes half about centre, drawn with material, facing out.
void gAddBox(CMeshBuilder& b, u16 material, const CVec3f& centre, const CVec3f& half);
