/*
 * Decodes two PNG panels held in memory into textures and later draws one of them as a complete
 * frame on request. The build step must come first: showing only picks between the two global
 * texture pointers, and draws nothing while the chosen one is null.
 */
#include "System/File/DiscErrorScreen.h"

#include "Assets/Image.h"
#include "Assets/wii/HWImage.h"
#include "Console/VI/VI.h"
#include "System/File/CachedFile.h"
#include "System/File/DiscErrorPictures.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/KYVGfx/wii/ScreenQuads.h"

CHWImage* gs_pError2Image = nullptr;
CHWImage* gs_pError3Image = nullptr;

namespace {
const f32 kScreenWidth = 640.0f;
const f32 kScreenHeight = 480.0f;

u32 gs_uShownCount[DISC_ERROR_NUM_PICTURES] = {};

// The panel decoded from memory (under the name it is opened as) into a new texture.
CHWImage* BuildPicture(const u8* png, u32 size, const char* name) {
  // The file and the image are temporaries; only the texture outlives the call. The caller gets
  // it, or null when any step failed.
  CCachedFile file;
  CImage image;
  bool decoded = file.memopen(name, png, size) && image.ReadFromFileHandle(name, &file);
  file.fclose();
  CHWImage* picture = nullptr;
  if (decoded) {
    picture = new CHWImage;
    if (!picture->CreateFromImage(&image, 1, false)) {
      delete picture;
      picture = nullptr;
    }
  }
  image.Unload();
  return picture;
}
}  // namespace

bool DiscErrorScreenBuildPictures() {
  // Each pointer is tested on its own, so a repeated call retries only a picture that failed.
  if (gs_pError2Image == nullptr) {
    gs_pError2Image = BuildPicture(gs_DiscInsertPicture, gs_DiscInsertPictureSize, "err2.png");
  }
  if (gs_pError3Image == nullptr) {
    gs_pError3Image = BuildPicture(gs_DiscUnreadablePicture, gs_DiscUnreadablePictureSize, "err3.png");
  }
  return gs_pError2Image != nullptr && gs_pError3Image != nullptr;
}

void DiscErrorScreenShow(EDiscErrorPicture picture) {
  // Counted before the checks below, so the count also rises when nothing can be drawn.
  ++gs_uShownCount[picture];
  CHWImage* image = picture == DISC_ERROR_INSERT_DISC ? gs_pError2Image : gs_pError3Image;
  if (CRenderStateManager::s_pRenderStateManager == nullptr || image == nullptr) {
    return;
  }
  gBeginScreen2D(kScreenWidth, kScreenHeight);
  gRenderScreenPicture(0.0f, 0.0f, kScreenWidth, kScreenHeight, *image);
  VIFlush();
  CPlatformGfx::EndFrame();
}

u32 DiscErrorScreenShownCount(EDiscErrorPicture picture) { return gs_uShownCount[picture]; }
