// A hardware texture made from RGBA8 pixels in memory (pictures the program draws itself).
#pragma once

#include "Console/Types.h"

class CHWImage;

// A new texture on the current heap from width x height texels of red, green, blue, alpha;
// null when the processor cannot take it. The pixels stay the caller's.
CHWImage* gCreateHWImageRGBA8(u32 name, u32 width, u32 height, u8* pixels);
