// The engine's raw images: optional level count, width, height, the levels in one block and,
// for 4 and 8 bits, a 256-entry RGBA palette.
#include <cstring>

#include "Assets/Image.h"
#include "Assets/ImageLoaderFile.h"
#include "System/Core/SysAssert.h"
#include "System/Memory/Memory.h"

namespace {
const u32 kPaletteBytes = CImage::kPaletteEntries * 4;
}  // namespace

bool CImageLoader::LoadRAWImage(CImage* image, const char* fileName, unsigned long bitsPerPixel, bool hasLevelCount,
                                CCachedFile* file) {
  CImageLoaderFile source(fileName, file);
  if (source.Get() == nullptr) {
    return false;
  }
  ImageFormat format = IMG_UNKNOWN;
  // Also right for 4 bits, where each index fills a whole byte.
  u32 bytesPerTexel = 1;
  switch (bitsPerPixel) {
    case 4:
      format = IMG_PAL_4;
      break;
    case 8:
      format = IMG_PAL_8;
      break;
    case 24:
      format = IMG_RGB_888;
      bytesPerTexel = 3;
      break;
    case 32:
      format = IMG_RGBA_8888;
      bytesPerTexel = 4;
      break;
    default:
      SysError("Really screwed up bit depth, yikes.\n");
  }
  image->Unload();
  u32 header[3] = {0, 0, 0};  // levels after the first, width, height
  // Without a level count the two words go in from header + 1, which leaves header[0] at 0,
  // meaning one level.
  if (!source.ReadWords(hasLevelCount ? header : header + 1, hasLevelCount ? 3 : 2)) {
    return false;
  }
  const u32 levels = header[0];
  const u32 width = header[1];
  const u32 height = header[2];
  const bool palettised = bitsPerPixel <= 8;
  // header[0] excludes the first level, so 6 is the most that seven slots allow. The side limits
  // also keep the byte totals below within 32 bits.
  if (levels >= CImage::kMaxLevels || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    SysWarning("CImageLoader::LoadRAWImage - WARNING! %s has a bad header\n", fileName);
    return false;
  }
  u32 levelBytes[CImage::kMaxLevels] = {};
  u32 total = 0;
  for (u32 level = 0; level <= levels; ++level) {
    // Sides may shift down to 0 here, giving an empty level: 8 x 2 at one byte per texel takes 16,
    // 4, then 0 bytes.
    levelBytes[level] = bytesPerTexel * (width >> level) * (height >> level);
    total += levelBytes[level];
  }
  // Checked before allocating: a 64 x 64 8-bit image with one level needs 4,096 + 1,024 = 5,120
  // bytes left.
  if (total == 0 || total + (palettised ? kPaletteBytes : 0) > source.BytesLeft()) {
    SysWarning("CImageLoader::LoadRAWImage - WARNING! %s is short\n", fileName);
    return false;
  }
  MemPushHeap(gImageHeap());
  u8* block = static_cast<u8*>(MemMalloc(total));
  MemPopHeap();
  u8 palette[kPaletteBytes];
  // The palette follows the pixels in the file. Until both are read the block belongs to this
  // function, so a failure frees it here.
  if (!source.Read(block, total) || (palettised && !source.Read(palette, kPaletteBytes))) {
    MemFree(block);
    return false;
  }
  image->m_Width = width;
  image->m_Height = height;
  image->m_Depth = static_cast<u32>(bitsPerPixel);
  image->m_Format = format;
  image->m_PaletteFormat = palettised ? IMG_RGBA_8888 : IMG_UNKNOWN;
  image->m_NumMipLevels = levels;
  // All levels share one block, so Unload may free only the level 0 pointer.
  image->m_bNeedToReleaseMipsIndividually = 0;
  image->m_bIsCubeMap = 0;
  u8* level = block;
  for (u32 l = 0; l < CImage::kMaxLevels; ++l) {
    // Levels lie end to end: sizes 64, 16 and 4 start at 0, 64 and 80. Slots after the last are
    // null, which stops CountUsedPaletteEntries.
    image->m_pPixels[l] = l <= levels ? level : nullptr;
    level += levelBytes[l];
  }
  if (palettised) {
    for (u32 i = 0; i < CImage::kPaletteEntries; ++i) {
      RGBAColor& entry = image->m_pPaletteData[i];
      entry.r = palette[4 * i];
      entry.g = palette[4 * i + 1];
      entry.b = palette[4 * i + 2];
      entry.a = palette[4 * i + 3];
    }
  }
  image->m_bIsLoaded = 1;
  return true;
}
