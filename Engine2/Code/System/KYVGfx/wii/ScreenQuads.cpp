/*
 * Draws flat quads straight through GX in a pixel space that gBeginScreen2D sets up, so that call
 * has to come before the other two. A picture switches stage 0 to its texture, draws through the
 * same rectangle routine and then restores the untextured stage, which lets rectangles and
 * pictures follow each other in either order.
 */
#include "System/KYVGfx/wii/ScreenQuads.h"

#include "Console/GX/GX.h"
#include "Assets/wii/HWImage.h"
#include "Console/MTX/MTX.h"
#include "System/KYVGfx/wii/PlatformGfx.h"

namespace {
// One untextured stage: whatever the frame's passes bound before is not drawn through.
void Untextured() {
  // Also undoes the stage 0 inputs that gRenderScreenPicture changes for a picture with an alpha
  // texture.
  GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
  GXSetNumTevStages(1);
  GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
  GXSetNumTexGens(0);
}
}  // namespace

void gBeginScreen2D(f32 width, f32 height) {
  Mtx44 projection;
  // The arguments run top, bottom, left, right. With top 0 and bottom height, the origin is the
  // upper left corner and y grows downwards.
  C_MTXOrtho(projection, 0.0f, height, 0.0f, width, 0.0f, 1.0f);
  GXSetProjection(projection, GX_ORTHOGRAPHIC);
  CPlatformGfx::Begin2D();
  Untextured();
}

void gRenderScreenRect(f32 x, f32 y, f32 w, f32 h, u32 colour) {
  // Corners go upper left, upper right, lower left, lower right. With x 10 and w 20 the quad spans
  // 10 to 30, while its texture coordinates run from 0 to 1 whatever the size.
  const Vertex2DFormat quad[4] = {{x, y, 0.0f, 0.0f, 0.0f, colour},
                                  {x + w, y, 0.0f, 1.0f, 0.0f, colour},
                                  {x, y + h, 0.0f, 0.0f, 1.0f, colour},
                                  {x + w, y + h, 0.0f, 1.0f, 1.0f, colour}};
  CPlatformGfx::RenderImmediateQuad(quad, CPlatformGfx::Color32To4(colour));
}

void gRenderScreenPicture(f32 x, f32 y, f32 w, f32 h, CHWImage& picture) {
  GXSetNumTexGens(1);
  GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
  picture.Select(0, CHWImage::CLAMP, CHWImage::CLAMP, nullptr);
  if (picture.m_pAlphaTexture != nullptr) {
    // The alpha comes from the alpha texture alone (stage 1), not twice.
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_TEXC, GX_CC_RASC, GX_CC_ZERO);
    // With the first three inputs zero the stage passes the fourth, the vertex alpha, which is
    // full for the white quad below.
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_RASA);
    GXSetNumTevStages(2);
  }
  gRenderScreenRect(x, y, w, h, 0xFFFFFFFF);
  Untextured();
}
