// Flat 2-D drawing in screen pixels for the console's own screens (HOME menu, disc errors):
// an orthographic projection over the screen and untextured rectangles of one colour.
#pragma once

#include "Console/Types.h"

// Orthographic projection of width x height pixels, then CPlatformGfx::Begin2D.
void gBeginScreen2D(f32 width, f32 height);
// One immediate quad covering x, y, w, h at depth 0; colour is 0xRRGGBBAA.
void gRenderScreenRect(f32 x, f32 y, f32 w, f32 h, u32 colour);
