// Pictures written as PNG files.
#pragma once

#include <string>

#include "Console/Types.h"

// Writes width x height RGBA8 pixels (rows top to bottom) to path, through a temporary file
// renamed into place so a reader never sees half a picture. False on failure.
bool HostWritePng(const std::string& path, const u8* rgba, u32 width, u32 height);
