/*
 * Rewrites primitives as separate triangles, lines or points, so that several can share one vertex
 * array and one draw call. GXGLModeOf gives the mode and GXGLAppendPrimitive the matching vertex
 * order, so the two must be changed together.
 */
#include "Console/GX/GXGLPrimitives.h"

GLenum GXGLModeOf(u8 prim) {
  switch (prim) {
    case GX_LINES:
    case GX_LINESTRIP:
      return GL_LINES;
    case GX_POINTS:
      return GL_POINTS;
    default:
      return GL_TRIANGLES;
  }
}

void GXGLAppendPrimitive(u8 prim, const GXVertex* v, u32 n, std::vector<GXVertex>& out) {
  auto add = [&](u32 i) { out.push_back(v[i]); };
  switch (prim) {
    case GX_QUADS:
      // Adding to i keeps the unsigned test right when n is below 4; leftover vertices are
      // dropped.
      for (u32 i = 0; i + 3 < n; i += 4) {
        add(i), add(i + 1), add(i + 2), add(i), add(i + 2), add(i + 3);
      }
      break;
    case GX_TRIANGLESTRIP:
      for (u32 i = 0; i + 2 < n; ++i) {
        // Odd triangles swap their first two vertices: i = 1 gives 2, 1, 3, wound like 0, 1, 2.
        if (i & 1) {
          add(i + 1), add(i), add(i + 2);
        } else {
          add(i), add(i + 1), add(i + 2);
        }
      }
      break;
    case GX_TRIANGLEFAN:
      for (u32 i = 1; i + 1 < n; ++i) {
        add(0), add(i), add(i + 1);
      }
      break;
    case GX_TRIANGLES:
      for (u32 i = 0; i + 2 < n; i += 3) {
        add(i), add(i + 1), add(i + 2);
      }
      break;
    case GX_LINES:
      for (u32 i = 0; i + 1 < n; i += 2) {
        add(i), add(i + 1);
      }
      break;
    case GX_LINESTRIP:
      for (u32 i = 0; i + 1 < n; ++i) {
        add(i), add(i + 1);
      }
      break;
    default:
      for (u32 i = 0; i < n; ++i) {
        add(i);
      }
      break;
  }
}
