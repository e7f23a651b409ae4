// What the image fuzz targets share: the engine with the picture heap, and the check that a
// load which failed kept nothing.
#pragma once

#include <cstdlib>

#include "Assets/Image.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "TableFuzzSupport.h"

namespace image_fuzz {
inline void StartOnce() {
  static const bool s_bStarted = [] {
    table_fuzz::StartEngine();
    MemAliasHeap(CStringToID("HeapRwPngImage"), STRATEGY_LO_HI, CStringToID("HeapTemp"));
    return true;
  }();
  (void)s_bStarted;
}

// Reads every byte (ASan checks each), summed so that the reads stay.
inline u32 SumBytes(const u8* bytes, u64 count) {
  u32 sum = 0;
  for (u64 i = 0; i < count; ++i) {
    sum += bytes[i];
  }
  return sum;
}

inline void ExpectNothingKept(const CImage& image) {
  if (image.m_bIsLoaded || image.m_pPixels[0] != nullptr) {
    std::abort();
  }
}
}  // namespace image_fuzz
