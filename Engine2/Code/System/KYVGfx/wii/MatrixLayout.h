// The engine's row-vector matrices (a point is p * M, translation in row 3) and the graphics
// processor's column-vector 3 x 4 matrices (a point is M * p, translation in column 3).
#pragma once

#include "Console/MTX/MTX.h"
#include "Math/Mtx4x4f.h"

inline void gToProcessorMatrix(const CMtx4x4f& m, Mtx out) {
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      out[r][c] = m.Element(c, r);
    }
    out[r][3] = m.Element(3, r);
  }
}

inline CMtx4x4f gFromProcessorMatrix(const Mtx m) {
  CMtx4x4f out;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      out.Element(c, r) = m[r][c];
    }
    out.Element(r, 3) = 0.0f;
    out.Element(3, r) = m[r][3];
  }
  out.Element(3, 3) = 1.0f;
  return out;
}
