// The library's state commands: one per GX call that changes the processor's registers. A
// command carries values only (no addresses), so it can be carried out at once, stored in a
// display list and replayed, or handed to a back end.
#pragma once

#include <cstddef>

#include "Console/GX/GXStruct.h"
#include "Console/Types.h"

// The values index the name and size table and are stored in display lists, so a new op needs its
// table row at the same place, and renumbering makes lists already recorded unreadable.
enum GXOp : u8 {
  kGXOpClearVtxDesc,
  kGXOpVtxDesc,
  kGXOpVtxAttrFmt,
  kGXOpInvalidateVtxCache,
  kGXOpPosMtx,
  kGXOpNrmMtx,
  kGXOpTexMtx,
  kGXOpCurrentMtx,
  kGXOpProjection,
  kGXOpViewport,
  kGXOpScissor,
  kGXOpClipMode,
  kGXOpCullMode,
  kGXOpLineWidth,
  kGXOpPointSize,
  kGXOpNumTexGens,
  kGXOpTexCoordGen,
  kGXOpTexCoordScale,
  kGXOpTexCoordBias,
  kGXOpNumChans,
  kGXOpChanCtrl,
  kGXOpChanAmbColor,
  kGXOpChanMatColor,
  kGXOpLight,
  kGXOpNumTevStages,
  kGXOpTevOrder,
  kGXOpTevColorIn,
  kGXOpTevAlphaIn,
  kGXOpTevColorOp,
  kGXOpTevAlphaOp,
  kGXOpTevColor,
  kGXOpTevKColor,
  kGXOpTevKColorSel,
  kGXOpTevKAlphaSel,
  kGXOpTevSwapMode,
  kGXOpTevSwapModeTable,
  kGXOpBlendMode,
  kGXOpAlphaCompare,
  kGXOpZMode,
  kGXOpZCompLoc,
  kGXOpColorUpdate,
  kGXOpAlphaUpdate,
  kGXOpDither,
  kGXOpPixelFmt,
  kGXOpCopyClear,
  kGXOpTexCopySrc,
  kGXOpTexCopyDst,
  kGXOpDispCopySrc,
  kGXOpDispCopyDst,
  kGXOpDispCopyYScale,
  kGXOpCopyFilter,
  kGXOpDispCopyGamma,
  kGXOpCopyClamp,
  kGXOpInvalidateTexAll,
  // Not a command but the first invalid value; replay also uses it as the op when a list ends
  // right after a command tag.
  kGXOpCount
};

struct GXCmdAttr {
  u8 attr, type;
};
struct GXCmdAttrFmt {
  u8 fmt, attr, cnt, type, frac;
};
// Serves position and texture matrices alike; a 2x4 texture matrix still takes the room of three
// rows.
struct GXCmdMtx34 {
  u8 id, type;  // type: GXTexMtxType for texture matrices
  f32 m[3][4];
};
struct GXCmdMtx33 {
  u8 id;
  f32 m[3][3];
};
struct GXCmdProjection {
  u8 type;
  f32 p[6];
};
struct GXCmdViewport {
  f32 left, top, width, height, nearZ, farZ;
};
struct GXCmdRect {
  u32 left, top, width, height;
};
// Shared by the calls that set one number; op alone tells whether value is a cull mode, a stage
// count or a flag.
struct GXCmdValue {
  u32 value;
};
struct GXCmdFloat {
  f32 value;
};
struct GXCmdWidth {
  u8 width, texOffsets;
};
struct GXCmdTexGen {
  u8 dst, func, src, mtx, normalize, postMtx;
};
struct GXCmdTexScale {
  u8 coord, enable;
  u16 s, t;
};
struct GXCmdTexBias {
  u8 coord, s, t;
};
struct GXCmdChanCtrl {
  u8 chan, enable, ambSrc, matSrc, lightMask, diffFn, attnFn;
};
// id is a colour channel or a constant colour register, depending on op.
struct GXCmdColor {
  u8 id;
  GXColor color;
};
struct GXCmdLight {
  u8 slot;
  GXLightObj light;
};
struct GXCmdTevOrder {
  u8 stage, coord, chan;
  // Wider than its neighbours because GX_TEX_DISABLE is 0x100: GX_TEXMAP3 with that flag is 0x103,
  // which a byte would cut to 3.
  u16 map;
};
// Colour and alpha inputs share this layout but number their sources differently, so a to d can be
// read only once op is known.
struct GXCmdTevIn {
  u8 stage, a, b, c, d;
};
struct GXCmdTevOp {
  u8 stage, op, bias, scale, clamp, out;
};
struct GXCmdTevColor {
  u8 reg;
  GXColorS10 color;
};
struct GXCmdTevSel {
  u8 stage, sel;
};
struct GXCmdTevSwap {
  u8 stage, ras, tex;
};
struct GXCmdSwapTable {
  u8 table, r, g, b, a;
};
struct GXCmdBlend {
  u8 type, src, dst, logic;
};
struct GXCmdAlphaCompare {
  u8 comp0, ref0, op, comp1, ref1;
};
struct GXCmdZMode {
  u8 enable, func, update;
};
struct GXCmdPixelFmt {
  u8 pixel, z;
};
struct GXCmdCopyClear {
  GXColor color;
  u32 z;
};
struct GXCmdTexCopyDst {
  u16 width, height;
  u32 format;
  u8 mipmap;
};
struct GXCmdCopyFilter {
  u8 aa;
  u8 pattern[12][2];
  u8 vf;
  u8 vfilter[7];
};

// op selects the union member that is valid. Replay copies only GXCommandSize(op) bytes into a
// command, so the bytes past that payload are uninitialised and must not be read. Commands are
// copied with memcpy, so members must stay plain values without pointers or constructors.
struct GXCommand {
  GXOp op;
  union {
    GXCmdAttr attr;
    GXCmdAttrFmt attrFmt;
    GXCmdMtx34 mtx34;
    GXCmdMtx33 mtx33;
    GXCmdProjection projection;
    GXCmdViewport viewport;
    GXCmdRect rect;
    GXCmdValue value;
    GXCmdFloat scale;
    GXCmdWidth width;
    GXCmdTexGen texGen;
    GXCmdTexScale texScale;
    GXCmdTexBias texBias;
    GXCmdChanCtrl chanCtrl;
    GXCmdColor color;
    GXCmdLight light;
    GXCmdTevOrder tevOrder;
    GXCmdTevIn tevIn;
    GXCmdTevOp tevOp;
    GXCmdTevColor tevColor;
    GXCmdTevSel tevSel;
    GXCmdTevSwap tevSwap;
    GXCmdSwapTable swapTable;
    GXCmdBlend blend;
    GXCmdAlphaCompare alphaCompare;
    GXCmdZMode zMode;
    GXCmdPixelFmt pixelFmt;
    GXCmdCopyClear copyClear;
    GXCmdTexCopyDst texCopyDst;
    GXCmdCopyFilter copyFilter;
  };
};

// Bytes of a command from its op through its payload: what a display list stores.
u32 GXCommandSize(GXOp op);

// The command's name, for messages and test logs.
const char* GXCommandName(GXOp op);
