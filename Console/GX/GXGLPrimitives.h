// The processor's primitives as OpenGL draws them: quads, strips and fans as triangles (their
// winding kept), line strips as lines, points as points.
#pragma once

#include <vector>

#include "Console/GX/GXGL.h"
#include "Console/GX/GXVertexDecode.h"

// GL_TRIANGLES, GL_LINES or GL_POINTS.
GLenum GXGLModeOf(u8 prim);

// Appends primitive prim's n vertices to out in the order its GL mode draws them.
void GXGLAppendPrimitive(u8 prim, const GXVertex* v, u32 n, std::vector<GXVertex>& out);
