#include "System/File/DiscErrorScreen.h"

#include "Console/GX/GX.h"
#include "Console/MTX/MTX.h"
#include "Console/VI/VI.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/wii/PlatformGfx.h"

namespace {
const f32 kScreenWidth = 640.0f;
const f32 kScreenHeight = 480.0f;
// Insert-disc amber, cannot-read red (0xRRGGBBAA).
const u32 kPictureColours[DISC_ERROR_NUM_PICTURES] = {0xC08000FF, 0xA01010FF};

u32 gs_uShownCount[DISC_ERROR_NUM_PICTURES] = {};

void DrawQuad(u32 colour) {
  Mtx44 projection;
  C_MTXOrtho(projection, 0.0f, kScreenHeight, 0.0f, kScreenWidth, 0.0f, 1.0f);
  GXSetProjection(projection, GX_ORTHOGRAPHIC);
  CPlatformGfx::Begin2D();
  const Vertex2DFormat quad[4] = {{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, colour},
                                  {kScreenWidth, 0.0f, 0.0f, 1.0f, 0.0f, colour},
                                  {0.0f, kScreenHeight, 0.0f, 0.0f, 1.0f, colour},
                                  {kScreenWidth, kScreenHeight, 0.0f, 1.0f, 1.0f, colour}};
  CPlatformGfx::RenderImmediateQuad(quad, CPlatformGfx::Color32To4(colour));
  VIFlush();
  CPlatformGfx::EndFrame();
}
}  // namespace

void DiscErrorScreenShow(EDiscErrorPicture picture) {
  ++gs_uShownCount[picture];
  if (CRenderStateManager::s_pRenderStateManager != nullptr) {
    DrawQuad(kPictureColours[picture]);
  }
}

u32 DiscErrorScreenShownCount(EDiscErrorPicture picture) { return gs_uShownCount[picture]; }
