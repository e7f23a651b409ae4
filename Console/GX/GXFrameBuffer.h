// Copies out of the drawing buffer: to a texture (GXCopyTex) and to the display (GXCopyDisp),
// and the standard render modes.
#pragma once

#include "Console/GX/GXEnum.h"
#include "Console/GX/GXStruct.h"
#include "Console/Types.h"

extern GXRenderModeObj GXNtsc480IntDf;
extern GXRenderModeObj GXNtsc480Int;
extern GXRenderModeObj GXMpal480IntDf;
extern GXRenderModeObj GXPal528IntDf;
extern GXRenderModeObj GXEurgb60Hz480IntDf;

// The colour and depth (24 bits) a copy with clearing leaves in the copied rectangle.
void GXSetCopyClear(GXColor color, u32 z);

void GXSetTexCopySrc(u16 left, u16 top, u16 width, u16 height);
// With mipmap the copy is box-filtered to half size.
void GXSetTexCopyDst(u16 width, u16 height, GXTexFmt format, GXBool mipmap);
// Copies the source rectangle into a texture at dest, which GXInitTexObj of dest with the
// copy's format (or the texture format it is read as) and size then shows. The texels stay
// with the drawing code: dest's memory is not written.
void GXCopyTex(void* dest, GXBool clear);

void GXSetDispCopySrc(u16 left, u16 top, u16 width, u16 height);
void GXSetDispCopyDst(u16 width, u16 height);
// Returns the lines of the display copy of the source's height.
u32 GXSetDispCopyYScale(f32 scale);
f32 GXGetYScaleFactor(u16 efbHeight, u16 xfbHeight);
u32 GXGetNumXfbLines(u16 efbHeight, f32 scale);
// Anti-aliasing sample patterns are accepted; vf applies the vertical filter's seven
// weights (sixty-fourths, two for the line above, three for the line, two below).
void GXSetCopyFilter(GXBool aa, const u8 samplePattern[12][2], GXBool vf, const u8 vfilter[7]);
void GXSetDispCopyGamma(GXGamma gamma);
void GXSetCopyClamp(GXFBClamp clamp);
// Copies the source rectangle, scaled to the display copy's lines, into the frame buffer at
// dest; the video interface shows it (GXHostShowFrameBuffer). dest's memory is not written.
void GXCopyDisp(void* dest, GXBool clear);
