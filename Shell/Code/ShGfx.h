// What the shell asks of the graphics system, in one place: screen and raster sizes, the
// render mode of the pass, 2-D console drawing, the current texture and sprite quads.
#pragma once

#include "Console/Types.h"

class CTextureAsset;
struct SShSpriteQuad;


// The screen size in console units and the raster size in pixels, truncated to integers.
void ShGfxScreenSize(f32& width, f32& height);
void ShGfxRasterSize(f32& width, f32& height);
int ShGfxGetRenderMode();
void ShGfxSetNoTexture();
// The current sprite texture (unless it already is).
void ShGfxSetTextureAsset(CTextureAsset* pAsset);
bool ShGfxBeginConsole();
void ShGfxEndConsole();
// Draws the quad in raster coordinates, turned by angle (degrees) about its corner.
void ShGfxDrawSprite(const SShSpriteQuad& quad, f32 angle);

// Whether the loading screen still shows the start-up legal picture, and since when (ms).
bool ShGfxLegalScreenShowing(u32& startTime);
void ShGfxDisableLegalScreen();
// Milliseconds between the frame time and since.
s32 ShGfxElapsedTime(u32 since);
// The blend mode of the next drawing (BLEND_NORMAL, BLEND_ADDITIVE, BLEND_SUBTRACTIVE).
void ShGfxSetBlendMode(int mode);
