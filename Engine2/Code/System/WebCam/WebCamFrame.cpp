/*
 * Copies one RGB pixel of a cropped region of the frame to each output pixel, with no blending; an
 * empty frame gives a black picture.
 */
#include "System/WebCam/WebCamFrame.h"

#include <cstring>

void gWebCamScaleFrame(const u8* rgb, u32 width, u32 height, u8* out, u32 outWidth, u32 outHeight,
                       CWebCam::EZoomFactor zoom) {
  if (outWidth == 0 || outHeight == 0) {
    return;
  }
  if (width == 0 || height == 0) {
    std::memset(out, 0, static_cast<size_t>(outWidth) * outHeight * 3);
    return;
  }
  const u32 divisor = zoom == CWebCam::ZOOM_4X ? 4 : (zoom == CWebCam::ZOOM_2X ? 2 : 1);
  // The region with the picture's shape: as wide as the frame, or as tall.
  u64 regionW = width;
  // For a 640 x 480 frame and a 352 x 288 picture, the full width would need 523 rows, so the
  // height limits: 586 x 480, or 293 x 240 at ZOOM_2X.
  u64 regionH = static_cast<u64>(width) * outHeight / outWidth;
  if (regionH > height) {
    regionH = height;
    regionW = static_cast<u64>(height) * outWidth / outHeight;
  }
  regionW = regionW / divisor > 0 ? regionW / divisor : 1;
  regionH = regionH / divisor > 0 ? regionH / divisor : 1;
  const u64 left = (width - regionW) / 2;
  const u64 top = (height - regionH) / 2;
  for (u32 y = 0; y < outHeight; ++y) {
    // Samples at pixel centres, so the offset stays below regionH: 480 rows onto 120 gives 2, 6,
    // ..., 478.
    const u64 sy = top + (2 * static_cast<u64>(y) + 1) * regionH / (2 * outHeight);
    const u8* row = rgb + sy * width * 3;
    u8* dst = out + static_cast<size_t>(y) * outWidth * 3;
    for (u32 x = 0; x < outWidth; ++x) {
      const u64 sx = left + (2 * static_cast<u64>(x) + 1) * regionW / (2 * outWidth);
      std::memcpy(dst + x * 3, row + sx * 3, 3);
    }
  }
}
