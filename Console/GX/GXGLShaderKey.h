// What makes one generated program differ from another: the texture environment, the colour
// channels, coordinate generation and the alpha test's comparisons. Values (colours,
// matrices, lights, references) are uniforms and not part of it. Parts that the set-up does
// not use are zero, so equal set-ups give equal keys.
#pragma once

#include <cstddef>

#include "Console/GX/GXState.h"
#include "Console/Types.h"

// Only bytes, so keys compare and hash as memory.
struct GXGLShaderKey {
  u8 numTexGens, numChans, numTevStages;
  u8 alphaComp0, alphaComp1, alphaOp;
  struct Chan {
    u8 enable, ambSrc, matSrc, lightMask, diffFn, attnFn;
  } chan[4];  // GX_COLOR0, GX_COLOR1, GX_ALPHA0, GX_ALPHA1
  struct TexGen {
    u8 func, src, normalize;
  } texGen[GX_MAX_TEXCOORD];
  struct Stage {
    u8 texCoord;  // GX_TEXCOORD_NULL when no texture is read
    u8 texMap;    // GX_TEXMAP_NULL for none
    u8 channel;   // 0, 1, or 0xFF for a zero rasterised colour
    u8 colorIn[4], alphaIn[4];
    u8 colorOp, colorBias, colorScale, colorClamp, colorOut;
    u8 alphaOp, alphaBias, alphaScale, alphaClamp, alphaOut;
    u8 kColorSel, kAlphaSel;
    u8 rasSwap[4], texSwap[4];
  } stage[GX_MAX_TEVSTAGE];

  bool operator==(const GXGLShaderKey& other) const;
};

struct GXGLShaderKeyHash {
  size_t operator()(const GXGLShaderKey& key) const;
};

void GXGLMakeShaderKey(const GXState& state, GXGLShaderKey& key);
