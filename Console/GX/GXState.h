// The processor's registers as the state commands leave them. The library keeps one copy
// for its own work (vertex decoding, copies) and each back end keeps another that it draws
// with; both change only through GXStateApply.
#pragma once

#include "Console/GX/GXCommand.h"
#include "Console/GX/GXEnum.h"
#include "Console/GX/GXStruct.h"
#include "Console/Types.h"

// Rows of matrix memory: position and texture matrices share 64 rows of four floats, normal
// matrices have 32 rows of three, post-transform matrices 64 rows of four.
#define GX_POS_TEX_ROWS 64
#define GX_NRM_ROWS 32
#define GX_POST_ROWS 64

struct GXAttrFmtState {
  u8 cnt, type, frac;
};

struct GXTevStageState {
  u8 texCoord;
  u16 texMap;  // GXTexMapID, possibly with GX_TEX_DISABLE
  u8 channel;
  u8 colorIn[4];
  u8 alphaIn[4];
  u8 colorOp, colorBias, colorScale, colorClamp, colorOut;
  u8 alphaOp, alphaBias, alphaScale, alphaClamp, alphaOut;
  u8 kColorSel, kAlphaSel;
  u8 rasSwap, texSwap;
};

struct GXTexGenState {
  u8 func, src, mtx, normalize, postMtx;
};

struct GXTexScaleState {
  u8 manual;
  u16 s, t;
  u8 biasS, biasT;
};

// One colour channel: GX_COLOR0, GX_COLOR1, GX_ALPHA0, GX_ALPHA1 in that order.
struct GXChanState {
  u8 enable, ambSrc, matSrc, lightMask, diffFn, attnFn;
};

struct GXState {
  u8 vtxDesc[GX_VA_MAX_ATTR];
  GXAttrFmtState vtxFmt[GX_MAX_VTXFMT][GX_VA_MAX_ATTR];

  f32 posTexMem[GX_POS_TEX_ROWS][4];
  f32 nrmMem[GX_NRM_ROWS][3];
  f32 postMem[GX_POST_ROWS][4];
  u32 currentPosMtx;
  u8 projectionType;
  f32 projection[6];
  GXCmdViewport viewport;
  GXCmdRect scissor;
  u8 clipMode;
  u8 cullMode;
  u8 lineWidth, pointSize;  // sixths of a pixel

  u8 numTexGens;
  GXTexGenState texGen[GX_MAX_TEXCOORD];
  GXTexScaleState texScale[GX_MAX_TEXCOORD];

  u8 numChans;
  GXChanState chan[4];
  GXColor ambColor[2];
  GXColor matColor[2];
  GXLightObj light[8];

  u8 numTevStages;
  GXTevStageState tev[GX_MAX_TEVSTAGE];
  GXColorS10 tevReg[GX_MAX_TEVREG];
  GXColor kColor[GX_MAX_KCOLOR];
  u8 swapTable[GX_MAX_TEVSWAP][4];

  GXCmdBlend blend;
  GXCmdAlphaCompare alphaCompare;
  GXCmdZMode zMode;
  u8 zCompLoc;
  u8 colorUpdate, alphaUpdate, dither;
  u8 pixelFmt, zFmt;

  GXCmdCopyClear copyClear;
  GXCmdRect texCopySrc;
  GXCmdTexCopyDst texCopyDst;
  GXCmdRect dispCopySrc;
  u16 dispCopyWidth;
  f32 dispCopyYScale;  // display-copy lines per source line
  GXCmdCopyFilter copyFilter;
  u8 gamma;
  u8 copyClamp;
};

// The state GXInit sets.
void GXStateReset(GXState& state);

void GXStateApply(GXState& state, const GXCommand& command);

// Lines of the display copy of height source lines at a vertical scale.
u32 GXDispCopyLines(f32 scale, u32 height);

// The lit channel that feeds a TEV stage: 0 or 1 for colour channel 0 or 1, -1 for none.
int GXStateStageChannel(const GXTevStageState& stage);
