// Colours for the graphics tests.
#pragma once

#include "System/KYVGfx/Color4.h"

inline Color4 MakeColor(u8 alpha, u8 red, u8 green, u8 blue) { return gColor4(alpha, red, green, blue); }
