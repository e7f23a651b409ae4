// Flat 2-D drawing in screen pixels for the console's own screens (HOME menu, disc errors):
// an orthographic projection over the screen, untextured rectangles of one colour and
// whole pictures.
#pragma once

#include "Console/Types.h"

class CHWImage;

// Orthographic projection of width x height pixels, then CPlatformGfx::Begin2D.
void gBeginScreen2D(f32 width, f32 height);
// One immediate quad covering x, y, w, h at depth 0; colour is 0xRRGGBBAA.
void gRenderScreenRect(f32 x, f32 y, f32 w, f32 h, u32 colour);
// The whole picture stretched over x, y, w, h in opaque white (its own alpha kept); the
// stages are untextured again afterwards.
void gRenderScreenPicture(f32 x, f32 y, f32 w, f32 h, CHWImage& picture);
