// The time the networking layer's time-outs count in: milliseconds of the frame clock, or
// of the OS tick before the system clock exists.
#pragma once

#include "Console/Types.h"

u32 NetGetTime();
