// GLSL for one set-up of the processor's fixed pipeline.
//
// Vertex shader: position and normal through the vertex's matrix rows, the projection into
// GL clip space (the processor's depth range -w..0 mapped to -w..w, y negated because the
// drawing buffer keeps its top line first), the lit colour channels, coordinate generation.
// Fragment shader: the TEV stages in the processor's integer arithmetic - 8-bit inputs a, b
// and c (c weighing c + c/128 of 256, so 255 is one), signed 11-bit d and registers, bias,
// scale with rounding, clamp, comparisons, swap tables, constants; the last stage's registers
// give the pixel (its low 8 bits), then the alpha test.
#pragma once

#include <string>

#include "Console/GX/GXGLShaderKey.h"

// Vertex attribute locations of GXVertex.
enum : unsigned {
  kGXGLAttrPos = 0,
  kGXGLAttrNrm = 1,
  kGXGLAttrClr0 = 2,
  kGXGLAttrClr1 = 3,
  kGXGLAttrTex0 = 4,  // to 11
  kGXGLAttrPosMtx = 12,
  kGXGLAttrTexMtx0 = 13,  // texture matrix rows 0-3
  kGXGLAttrTexMtx4 = 14   // and 4-7
};

void GXGLGenerateShaders(const GXGLShaderKey& key, std::string& vertex, std::string& fragment);
