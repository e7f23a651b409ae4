#include "System/File/DiscErrorScreen.h"

#include "Console/VI/VI.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/KYVGfx/wii/ScreenQuads.h"

namespace {
const f32 kScreenWidth = 640.0f;
const f32 kScreenHeight = 480.0f;
// Insert-disc amber, cannot-read red (0xRRGGBBAA).
const u32 kPictureColours[DISC_ERROR_NUM_PICTURES] = {0xC08000FF, 0xA01010FF};

u32 gs_uShownCount[DISC_ERROR_NUM_PICTURES] = {};

void DrawQuad(u32 colour) {
  gBeginScreen2D(kScreenWidth, kScreenHeight);
  gRenderScreenRect(0.0f, 0.0f, kScreenWidth, kScreenHeight, colour);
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
