// Drawing a movie picture: its Y, U and V planes turned into RGB on the graphics processor.
#pragma once

#include "Console/GX/GXStruct.h"
#include "Console/Types.h"

// The conversion over the render mode's frame: an orthographic projection of its size,
// three intensity textures and four stages computing, with values clamped to 0..255,
// R = Y + 1.402 (V - 128), G = Y - 0.344 (U - 128) - 0.714 (V - 128), B = Y + 1.772 (U - 128).
void THPGXYuv2RgbSetup(const GXRenderModeObj* rmode);
// One picture of textureWidth x textureHeight into the rectangle (x, y, w, h).
void THPGXYuv2RgbDraw(u8* y, u8* u, u8* v, s16 x, s16 top, s16 textureWidth, s16 textureHeight, s16 w, s16 h);
// The engine's ordinary settings again; the texture maps the planes were on hold a texel of
// our own.
void THPGXRestore();
