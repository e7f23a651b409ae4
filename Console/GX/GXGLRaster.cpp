/*
 * Carries fixed-function state to GL in two steps. GXGLRasterOf reduces the library's state to a
 * flat record without calling GL, and GXGLApplyRaster sends a record to the current context.
 * Keeping them apart lets records be compared before any GL call is made. Capabilities are
 * switched off as well as on, so applying a record also works after the copies have left their own
 * state behind.
 */
#include "Console/GX/GXGLRaster.h"

#include <cmath>
#include <cstring>

#include "Console/GX/GXGL.h"
#include "Console/GX/GXGLFrameBuffers.h"

namespace {
// Table order is the order of the compare codes; the mask keeps the index inside the eight
// entries.
GLenum CompareFunc(u8 compare) {
  static const GLenum kFuncs[8] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
  return kFuncs[compare & 7];
}

// As a source factor, the colour factors read the destination; without destination alpha
// it reads as one.
GLenum BlendFactor(u8 factor, bool source, bool hasAlpha) {
  switch (factor) {
    case GX_BL_ZERO:
      return GL_ZERO;
    case GX_BL_ONE:
      return GL_ONE;
    case GX_BL_SRCCLR:
      return source ? GL_DST_COLOR : GL_SRC_COLOR;
    case GX_BL_INVSRCCLR:
      return source ? GL_ONE_MINUS_DST_COLOR : GL_ONE_MINUS_SRC_COLOR;
    case GX_BL_SRCALPHA:
      return GL_SRC_ALPHA;
    case GX_BL_INVSRCALPHA:
      return GL_ONE_MINUS_SRC_ALPHA;
    case GX_BL_DSTALPHA:
      // Without an alpha channel the stored alpha means nothing, so constants stand in: one for
      // the factor and, as 1 - 1, zero for its inverse.
      return hasAlpha ? GL_DST_ALPHA : GL_ONE;
    default:
      return hasAlpha ? GL_ONE_MINUS_DST_ALPHA : GL_ZERO;
  }
}

GLenum LogicOp(u8 op) {
  static const GLenum kOps[16] = {GL_CLEAR,         GL_AND,  GL_AND_REVERSE, GL_COPY,  GL_AND_INVERTED, GL_NOOP,
                                  GL_XOR,           GL_OR,   GL_NOR,         GL_EQUIV, GL_INVERT,       GL_OR_REVERSE,
                                  GL_COPY_INVERTED, GL_OR_INVERTED, GL_NAND, GL_SET};
  return kOps[op & 15];
}

}  // namespace

GXGLRaster GXGLRasterOf(const GXState& s) {
  GXGLRaster r;
  // Zeroes the pad byte too; otherwise equal states could differ when compared as memory.
  std::memset(&r, 0, sizeof(r));
  // GL viewports are whole pixels; halves round away from zero, so 0.5 becomes 1.
  r.viewport[0] = static_cast<s32>(std::lround(s.viewport.left));
  r.viewport[1] = static_cast<s32>(std::lround(s.viewport.top));
  r.viewport[2] = static_cast<s32>(std::lround(s.viewport.width));
  r.viewport[3] = static_cast<s32>(std::lround(s.viewport.height));
  r.depthRange[0] = s.viewport.nearZ;
  r.depthRange[1] = s.viewport.farZ;
  r.scissor[0] = static_cast<s32>(s.scissor.left);
  r.scissor[1] = static_cast<s32>(s.scissor.top);
  r.scissor[2] = static_cast<s32>(s.scissor.width);
  r.scissor[3] = static_cast<s32>(s.scissor.height);
  r.cull = s.cullMode;
  r.zTest = s.zMode.enable;
  r.zFunc = s.zMode.func;
  r.zWrite = s.zMode.update;
  r.blendType = s.blend.type;
  r.blendSrc = s.blend.src;
  r.blendDst = s.blend.dst;
  r.logicOp = s.blend.logic;
  r.hasAlpha = GXGLHasAlpha(s) ? 1 : 0;
  r.colorMask[0] = r.colorMask[1] = r.colorMask[2] = s.colorUpdate ? 1 : 0;
  // Masked out without an alpha channel, so alphaUpdate then makes no difference between records.
  r.colorMask[3] = s.alphaUpdate && r.hasAlpha ? 1 : 0;
  // Depth clamping makes GL limit depth to the range instead of cutting primitives at the near and
  // far planes.
  r.depthClamp = s.clipMode == GX_CLIP_DISABLE ? 1 : 0;
  r.lineWidth = s.lineWidth;
  return r;
}

void GXGLApplyRaster(const GXGLRaster& r) {
  glViewport(r.viewport[0], r.viewport[1], r.viewport[2], r.viewport[3]);
  glDepthRange(r.depthRange[0], r.depthRange[1]);
  glEnable(GL_SCISSOR_TEST);
  glScissor(r.scissor[0], r.scissor[1], r.scissor[2], r.scissor[3]);
  if (r.cull == GX_CULL_NONE) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    // Any other cull mode drops both faces, which removes triangles but not lines or points.
    glCullFace(r.cull == GX_CULL_FRONT ? GL_FRONT : (r.cull == GX_CULL_BACK ? GL_BACK : GL_FRONT_AND_BACK));
  }
  if (r.zTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(CompareFunc(r.zFunc));
    glDepthMask(r.zWrite ? GL_TRUE : GL_FALSE);
  } else {
    // The depth mask can stay as it is, since GL writes no depth while the test is off.
    glDisable(GL_DEPTH_TEST);
  }
  // An enabled logic operation overrides blending, so it is off unless the logic case below turns
  // it on.
  glDisable(GL_COLOR_LOGIC_OP);
  switch (r.blendType) {
    case GX_BM_BLEND:
      glEnable(GL_BLEND);
      glBlendEquation(GL_FUNC_ADD);
      glBlendFunc(BlendFactor(r.blendSrc, true, r.hasAlpha), BlendFactor(r.blendDst, false, r.hasAlpha));
      break;
    case GX_BM_SUBTRACT:
      glEnable(GL_BLEND);
      // Gives destination minus source with the record's factors unused: 0.75 minus 0.25 leaves
      // 0.5, and results below zero become 0 in the buffer.
      glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
      glBlendFunc(GL_ONE, GL_ONE);
      break;
    case GX_BM_LOGIC:
      glDisable(GL_BLEND);
      glEnable(GL_COLOR_LOGIC_OP);
      glLogicOp(LogicOp(r.logicOp));
      break;
    default:
      glDisable(GL_BLEND);
      break;
  }
  glColorMask(r.colorMask[0], r.colorMask[1], r.colorMask[2], r.colorMask[3]);
  if (r.depthClamp) {
    glEnable(GL_DEPTH_CLAMP);
  } else {
    glDisable(GL_DEPTH_CLAMP);
  }
  // A width of 12 gives 2.0 and 9 gives 1.5; 6 or less, zero included, gives 1.0, as GL rejects a
  // width of zero.
  glLineWidth(r.lineWidth > 6 ? r.lineWidth / 6.0f : 1.0f);
}
