/*
 * Checks the per-pixel settings and submits each as one command, which GXStateApply later stores
 * in the state. Nothing is kept here, so a setting affects only what is submitted after it. Enum
 * arguments are checked before they are packed, because the commands hold them as single bytes.
 */
#include "Console/GX/GXPixel.h"

#include "Console/GX/GXError.h"
#include "Console/GX/GXFrontEnd.h"

namespace {
// Shared by the on/off settings, whose whole content is one number; the op alone tells
// GXStateApply which field it belongs to.
void SetFlag(GXOp op, u32 value) {
  GXCommand c;
  c.op = op;
  c.value.value = value;
  GXSubmit(c);
}
}  // namespace

void GXSetBlendMode(GXBlendMode type, GXBlendFactor src, GXBlendFactor dst, GXLogicOp op) {
  // Limits are exclusive, hence the + 1 on the last accepted value. Checking after the cast would
  // be too late: 256 would already have become 0.
  GXCheckRange("GXSetBlendMode", "mode", type, GX_BM_SUBTRACT + 1);
  GXCheckRange("GXSetBlendMode", "factor", src, GX_BL_INVDSTALPHA + 1);
  GXCheckRange("GXSetBlendMode", "factor", dst, GX_BL_INVDSTALPHA + 1);
  GXCheckRange("GXSetBlendMode", "logic operation", op, GX_LO_SET + 1);
  GXCommand c;
  c.op = kGXOpBlendMode;
  c.blend = {static_cast<u8>(type), static_cast<u8>(src), static_cast<u8>(dst), static_cast<u8>(op)};
  GXSubmit(c);
}

void GXSetAlphaCompare(GXCompare comp0, u8 ref0, GXAlphaOp op, GXCompare comp1, u8 ref1) {
  GXCheckRange("GXSetAlphaCompare", "comparison", comp0, GX_ALWAYS + 1);
  GXCheckRange("GXSetAlphaCompare", "comparison", comp1, GX_ALWAYS + 1);
  GXCheckRange("GXSetAlphaCompare", "operation", op, GX_AOP_XNOR + 1);
  GXCommand c;
  c.op = kGXOpAlphaCompare;
  // Filled by position. With GX_GEQUAL 128, GX_AOP_AND and GX_ALWAYS, a pixel of alpha 100 fails
  // the first half and is dropped.
  c.alphaCompare = {static_cast<u8>(comp0), ref0, static_cast<u8>(op), static_cast<u8>(comp1), ref1};
  GXSubmit(c);
}

void GXSetZMode(GXBool compareEnable, GXCompare func, GXBool updateEnable) {
  GXCheckRange("GXSetZMode", "comparison", func, GX_ALWAYS + 1);
  GXCommand c;
  c.op = kGXOpZMode;
  c.zMode = {compareEnable, static_cast<u8>(func), updateEnable};
  GXSubmit(c);
}

void GXSetZCompLoc(GXBool beforeTex) { SetFlag(kGXOpZCompLoc, beforeTex); }

void GXSetColorUpdate(GXBool enable) { SetFlag(kGXOpColorUpdate, enable); }

void GXSetAlphaUpdate(GXBool enable) { SetFlag(kGXOpAlphaUpdate, enable); }

void GXSetDither(GXBool enable) { SetFlag(kGXOpDither, enable); }

void GXSetPixelFmt(GXPixelFmt pixelFmt, GXZFmt16 zFmt) {
  if (pixelFmt > GX_PF_Z24) {
    GXFatal("GXSetPixelFmt: the YUV drawing formats are not available");
  }
  GXCheckRange("GXSetPixelFmt", "depth format", zFmt, GX_ZC_FAR + 1);
  GXCommand c;
  c.op = kGXOpPixelFmt;
  c.pixelFmt = {static_cast<u8>(pixelFmt), static_cast<u8>(zFmt)};
  GXSubmit(c);
}

void GXSetZTexture(GXZTexOp op, GXTexFmt, u32) {
  // Disabling submits no command, since the state has no depth texture to turn off; format and
  // bias are therefore ignored.
  if (op != GX_ZT_DISABLE) {
    GXFatal("GXSetZTexture: depth textures are not available");
  }
}
