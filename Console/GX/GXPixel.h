// What happens to a pixel after the texture environment: alpha test, depth, blending, the
// drawing buffer's format and update masks.
#pragma once

#include "Console/GX/GXEnum.h"
#include "Console/Types.h"

void GXSetBlendMode(GXBlendMode type, GXBlendFactor src, GXBlendFactor dst, GXLogicOp op);
// Keeps a pixel when (alpha comp0 ref0) op (alpha comp1 ref1).
void GXSetAlphaCompare(GXCompare comp0, u8 ref0, GXAlphaOp op, GXCompare comp1, u8 ref1);
void GXSetZMode(GXBool compareEnable, GXCompare func, GXBool updateEnable);
// Depth before or after texturing; discarded pixels never write depth here.
void GXSetZCompLoc(GXBool beforeTex);
void GXSetColorUpdate(GXBool enable);
void GXSetAlphaUpdate(GXBool enable);
// Dithering only matters to the 6- and 5-bit formats, which are drawn at 8 bits here.
void GXSetDither(GXBool enable);
// RGB8 and RGB565 buffers have no alpha: destination alpha reads as one.
void GXSetPixelFmt(GXPixelFmt pixelFmt, GXZFmt16 zFmt);
// Depth textures are not available: only GX_ZT_DISABLE is accepted.
void GXSetZTexture(GXZTexOp op, GXTexFmt fmt, u32 bias);
