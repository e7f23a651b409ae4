/*
 * Paints the icon texel by texel: the squared distance from the centre picks the disc and its rim,
 * and a rectangle test picks the bar.
 */
#include "System/Platform/HomeButtonIcon.h"

#include <vector>

#include "Assets/wii/HWImageFromPixels.h"
#include "System/Core/SysID.h"

namespace {
const u32 kIconSize = 64;
const f32 kDiscRadius = 30.0f;
const f32 kRimWidth = 3.0f;
const f32 kBarHalfWidth = 18.0f;
const f32 kBarHalfHeight = 5.0f;
}  // namespace

CHWImage* gCreateProhibitedIcon() {
  std::vector<u8> pixels(kIconSize * kIconSize * 4, 0);
  const f32 centre = (kIconSize - 1) * 0.5f;
  for (u32 y = 0; y < kIconSize; ++y) {
    for (u32 x = 0; x < kIconSize; ++x) {
      const f32 dx = static_cast<f32>(x) - centre;
      const f32 dy = static_cast<f32>(y) - centre;
      const f32 d2 = dx * dx + dy * dy;
      u8* texel = &pixels[(y * kIconSize + x) * 4];
      if (d2 > kDiscRadius * kDiscRadius) {
        continue;
      }
      // The rim lies between 27 and 30 texels from the centre: (60, 32) has d2 = 812.5, between
      // 729 and 900, and is white, while (32, 40) with 72.5 is outside the bar too and is red.
      const bool rim = d2 > (kDiscRadius - kRimWidth) * (kDiscRadius - kRimWidth);
      const bool bar = dx > -kBarHalfWidth && dx < kBarHalfWidth && dy > -kBarHalfHeight && dy < kBarHalfHeight;
      const u8 value = rim || bar ? 255 : 0;
      texel[0] = rim || bar ? 255 : 200;
      texel[1] = value;
      texel[2] = value;
      texel[3] = 255;
    }
  }
  return gCreateHWImageRGBA8(SYSID("nohome"), kIconSize, kIconSize, pixels.data());
}
