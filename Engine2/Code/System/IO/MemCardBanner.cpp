/*
 * Decodes PNG data from memory and rewrites it as 16-bit console texture tiles, twice for one save
 * banner. MemCardBuildBanner fills in the record's text first, then has LoadRGB5A3ImageIntoBuffer
 * write straight into the record's banner and icon arrays. For each pixel, Texel brings the
 * decoded format to four 8-bit channels and MemCardRGB5A3 packs those into one word.
 */
#include "System/IO/MemCardBanner.h"

#include "Assets/Image.h"
#include "System/Core/SysAssert.h"
#include "System/File/CachedFile.h"
#include "System/IO/MemCardProcess.h"

namespace {
const u32 kTile = 4;

// One texel of the image as red, green, blue, alpha.
void Texel(const CImage& image, u32 bytesPerPixel, u32 x, u32 y, u8 rgba[4]) {
  // The cast makes the row product 64 bits wide, so the index cannot wrap at 32 bits.
  const u8* p = image.m_pPixels[0] + (static_cast<u64>(y) * image.m_Width + x) * bytesPerPixel;
  if (bytesPerPixel == 1) {
    const RGBAColor& entry = image.m_pPaletteData[*p];
    rgba[0] = entry.r;
    rgba[1] = entry.g;
    rgba[2] = entry.b;
    // Only an 8888 palette supplies alpha; entries of other palette formats count as opaque.
    rgba[3] = image.m_PaletteFormat == IMG_RGBA_8888 ? entry.a : 255;
    return;
  }
  rgba[0] = p[0];
  rgba[1] = p[1];
  rgba[2] = p[2];
  rgba[3] = bytesPerPixel == 4 ? p[3] : 255;
}
}  // namespace

u16 MemCardRGB5A3(u8 red, u8 green, u8 blue, u8 alpha) {
  if (alpha >= 0xE0) {
    // Red 255, green 128, blue 0 gives 0x8000 | 0x7C00 | 0x0200 = 0xFE00.
    return static_cast<u16>(0x8000 | ((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
  }
  // Alpha below 0xE0 shifts down to 6 at most, so bit 15 stays clear. The same colour at alpha 128
  // gives 0x4000 | 0x0F00 | 0x0080 = 0x4F80.
  return static_cast<u16>(((alpha >> 5) << 12) | ((red >> 4) << 8) | ((green >> 4) << 4) | (blue >> 4));
}

bool LoadRGB5A3ImageIntoBuffer(u16* pDest, u32 destBytes, const u8* pPng, u32 pngBytes) {
  CCachedFile file;
  if (!file.memopen("fake.png", pPng, pngBytes)) {
    return false;
  }
  CImage image;
  if (!image.ReadFromFileHandle("err2.png", &file)) {
    file.fclose();
    return false;
  }
  SysAssert(static_cast<u64>(image.m_Width) * image.m_Height * 2 <= destBytes, "Buffer not big enough!\n");
  u32 bytesPerPixel = 0;
  switch (image.m_Format) {
    case IMG_RGBA_8888:
      bytesPerPixel = 4;
      break;
    case IMG_RGB_888:
      bytesPerPixel = 3;
      break;
    case IMG_PAL_8:
    case IMG_PAL_4:
      bytesPerPixel = 1;
      break;
    default:
      SysError("Unhandled image format!\n");
  }
  if (image.m_Width >= kTile && image.m_Height >= kTile) {
    u16* pTile = pDest;
    // Tile counts round up: a width of 10 gives (10 + 3) / 4 = 3 tiles.
    for (u32 ty = 0; ty < (image.m_Height + kTile - 1) / kTile; ++ty) {
      for (u32 tx = 0; tx < (image.m_Width + kTile - 1) / kTile; ++tx, pTile += kTile * kTile) {
        for (u32 r = 0; r < kTile; ++r) {
          for (u32 c = 0; c < kTile; ++c) {
            const u32 x = tx * kTile + c, y = ty * kTile + r;
            if (x < image.m_Width && y < image.m_Height) {
              u8 rgba[4];
              Texel(image, bytesPerPixel, x, y, rgba);
              // Pixel (5, 2) lies in tile 1 at 2 * 4 + 1 = 9, so it becomes word 16 + 9 = 25.
              pTile[r * kTile + c] = MemCardRGB5A3(rgba[0], rgba[1], rgba[2], rgba[3]);
            }
          }
        }
      }
    }
  }
  image.Unload();
  file.fclose();
  return true;
}

void MemCardBuildBanner(NANDBanner* pBanner) {
  NANDInitBanner(pBanner, 0, g_pUserFriendlyGameName, g_pGameComment);
  LoadRGB5A3ImageIntoBuffer(pBanner->bannerTexture, sizeof(pBanner->bannerTexture), gs_BannerImage,
                            gs_BannerImageSize);
  LoadRGB5A3ImageIntoBuffer(pBanner->iconTexture[0], sizeof(pBanner->iconTexture[0]), gs_IconImage, gs_IconImageSize);
  pBanner->iconSpeed &= static_cast<u16>(~3u);
}
