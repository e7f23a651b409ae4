// The fixed-function state outside the generated programs (viewport, scissor, culling,
// depth, blending and logic operations, write masks, depth clamping, line width) as it goes
// to GL.
#pragma once

#include "Console/GX/GXState.h"
#include "Console/Types.h"

// Only plain values, so two compare as memory.
struct GXGLRaster {
  s32 viewport[4];
  f32 depthRange[2];
  s32 scissor[4];
  u8 cull, zTest, zFunc, zWrite;
  u8 blendType, blendSrc, blendDst, logicOp;
  u8 colorMask[4];
  u8 depthClamp, lineWidth, hasAlpha, pad;
};

GXGLRaster GXGLRasterOf(const GXState& state);

// Sets all of it. The drawing buffer keeps its top line first, so a viewport's and a
// scissor's top are GL's bottom and the processor's clockwise front faces are GL's
// counter-clockwise ones (the default front face).
void GXGLApplyRaster(const GXGLRaster& raster);
