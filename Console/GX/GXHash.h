// A fast 64-bit hash of memory, for telling whether texture or palette data has changed.
#pragma once

#include <cstddef>

#include "Console/Types.h"

u64 GXHashBytes(const void* data, size_t size, u64 seed = 0);
