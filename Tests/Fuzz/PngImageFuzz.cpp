// Arbitrary bytes as a PNG file in memory, decoded into a CImage: a picture libpng cannot
// read must fail the load (false, nothing kept), never stop the program; a decoded one must
// hold exactly its texels, and unloading must free them.
#include <cstdint>
#include <cstdlib>

#include "Assets/Image.h"
#include "System/Core/SysID.h"
#include "System/File/CachedFile.h"
#include "System/Memory/Memory.h"
#include "ImageFuzzSupport.h"

namespace {
// Where the texel sum goes, so that reading the texels is not optimised away.
volatile u32 s_uSink;

u32 BytesPerTexel(ImageFormat format) {
  return format == IMG_RGBA_8888 ? 4 : format == IMG_RGB_888 ? 3 : 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  image_fuzz::StartOnce();
  CCachedFile file;
  if (!file.memopen("input.png", data, static_cast<u32>(size))) {
    std::abort();
  }
  CImage image;
  if (image.ReadFromFileHandle("input.png", &file)) {
    if (!image.m_bIsLoaded || image.m_pPixels[0] == nullptr || image.m_Width == 0 || image.m_Height == 0) {
      std::abort();
    }
    // Every texel is readable.
    const u64 bytes = static_cast<u64>(image.m_Width) * image.m_Height * BytesPerTexel(image.m_Format);
    s_uSink = image_fuzz::SumBytes(image.m_pPixels[0], bytes);
    if (image.m_uUsedPaletteEntries > CImage::kPaletteEntries) {
      std::abort();
    }
  } else {
    image_fuzz::ExpectNothingKept(image);
  }
  image.Unload();
  file.fclose();
  return 0;
}
