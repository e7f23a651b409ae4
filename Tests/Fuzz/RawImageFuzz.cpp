// Arbitrary bytes as a raw image in memory, the first byte choosing the extension: a file
// that is short or claims too much must fail (false, nothing kept); a loaded one must hold
// all its levels and its palette inside the one block it allocated.
#include <cstdint>
#include <cstdlib>

#include "Assets/Image.h"
#include "System/Core/SysID.h"
#include "System/File/CachedFile.h"
#include "System/Memory/Memory.h"
#include "ImageFuzzSupport.h"

namespace {
volatile u32 s_uSink;

const char* const kNames[] = {"in.raw", "in.rm8", "in.rw4", "in.rm4", "in.r24", "in.m24", "in.r32", "in.m32"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  image_fuzz::StartOnce();
  if (size == 0) {
    return 0;
  }
  const char* name = kNames[data[0] % 8];
  CCachedFile file;
  if (!file.memopen(name, data + 1, static_cast<u32>(size - 1))) {
    std::abort();
  }
  CImage image;
  if (image.ReadFromFileHandle(name, &file)) {
    const u32 bpt = image.m_Format == IMG_RGBA_8888 ? 4 : image.m_Format == IMG_RGB_888 ? 3 : 1;
    if (image.m_NumMipLevels >= CImage::kMaxLevels || image.m_Width > CImageLoader::kMaxSide) {
      std::abort();
    }
    u32 sum = 0;
    for (u32 level = 0; level <= image.m_NumMipLevels; ++level) {
      sum += image_fuzz::SumBytes(image.m_pPixels[level],
                                  static_cast<u64>(image.m_Width >> level) * (image.m_Height >> level) * bpt);
    }
    s_uSink = sum;
  } else {
    image_fuzz::ExpectNothingKept(image);
  }
  image.Unload();
  file.fclose();
  return 0;
}
