#include "System/KYVGfx/wii/ScreenQuads.h"

#include "Console/GX/GX.h"
#include "Console/MTX/MTX.h"
#include "System/KYVGfx/wii/PlatformGfx.h"

void gBeginScreen2D(f32 width, f32 height) {
  Mtx44 projection;
  C_MTXOrtho(projection, 0.0f, height, 0.0f, width, 0.0f, 1.0f);
  GXSetProjection(projection, GX_ORTHOGRAPHIC);
  CPlatformGfx::Begin2D();
}

void gRenderScreenRect(f32 x, f32 y, f32 w, f32 h, u32 colour) {
  const Vertex2DFormat quad[4] = {{x, y, 0.0f, 0.0f, 0.0f, colour},
                                  {x + w, y, 0.0f, 1.0f, 0.0f, colour},
                                  {x, y + h, 0.0f, 0.0f, 1.0f, colour},
                                  {x + w, y + h, 0.0f, 1.0f, 1.0f, colour}};
  CPlatformGfx::RenderImmediateQuad(quad, CPlatformGfx::Color32To4(colour));
}
