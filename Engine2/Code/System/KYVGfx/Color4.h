// A colour as the engine holds it: four bytes alpha, red, green, blue, also readable as one
// 32-bit word.
#pragma once

#include "Console/Types.h"

union Color4 {
  struct {
    u8 alpha;
    u8 red;
    u8 green;
    u8 blue;
  } m_RGBA;
  u32 m_uRGBA;
};

// A colour from its four bytes, alpha first.
inline Color4 gColor4(u8 alpha, u8 red, u8 green, u8 blue) {
  Color4 c;
  c.m_RGBA.alpha = alpha;
  c.m_RGBA.red = red;
  c.m_RGBA.green = green;
  c.m_RGBA.blue = blue;
  return c;
}
