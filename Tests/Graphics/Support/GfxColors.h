// Colours for the graphics tests.
#pragma once

#include "System/KYVGfx/Color4.h"

inline Color4 MakeColor(u8 alpha, u8 red, u8 green, u8 blue) {
  Color4 c;
  c.m_RGBA.alpha = alpha;
  c.m_RGBA.red = red;
  c.m_RGBA.green = green;
  c.m_RGBA.blue = blue;
  return c;
}
