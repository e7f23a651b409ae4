// Arbitrary bytes as a DDS file in memory: broken headers and other kinds must fail (false,
// nothing kept) without stopping the program; a loaded DXT1 image must hold every level of
// every face it claims, within the seven levels an image has.
#include <cstdint>
#include <cstdlib>

#include "Assets/Image.h"
#include "System/Core/SysID.h"
#include "System/File/CachedFile.h"
#include "System/Memory/Memory.h"
#include "ImageFuzzSupport.h"

namespace {
volatile u32 s_uSink;


u32 Blocks(u32 side) { return side < 4 ? 1 : (side + 3) / 4; }

u32 SumLevels(const CImage& face, u32 width, u32 height, u32 levels) {
  u32 sum = 0;
  for (u32 level = 0; level <= levels; ++level) {
    sum += image_fuzz::SumBytes(face.m_pPixels[level], 8ull * Blocks(width) * Blocks(height));
    width = width > 1 ? width / 2 : 1;
    height = height > 1 ? height / 2 : 1;
  }
  return sum;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  image_fuzz::StartOnce();
  CCachedFile file;
  if (!file.memopen("in.dds", data, static_cast<u32>(size))) {
    std::abort();
  }
  CImage image;
  // The disc has no placeholder here, so only a DXT1 file loads.
  if (image.ReadFromFileHandle("in.dds", &file)) {
    if (image.m_Format != IMG_DXT1 || image.m_NumMipLevels >= CImage::kMaxLevels) {
      std::abort();
    }
    u32 sum = SumLevels(image, image.m_Width, image.m_Height, image.m_NumMipLevels);
    for (const CImage* face : image.m_pCubeMapFaces) {
      if (face != nullptr) {
        sum += SumLevels(*face, image.m_Width, image.m_Height, face->m_NumMipLevels);
      }
    }
    s_uSink = sum;
  } else {
    image_fuzz::ExpectNothingKept(image);
  }
  image.Unload();
  file.fclose();
  return 0;
}
