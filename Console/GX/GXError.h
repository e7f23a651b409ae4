// Misuse of the library that the processor could not survive (bad arguments, vertex data
// that does not fit its primitive): the message goes to stderr as "GX: ..." and the program
// stops.
#pragma once

#include "Console/Types.h"

[[noreturn]] void GXFatal(const char* fmt, ...) CONSOLE_PRINTF(1, 2);

// Stops with "<what>: <argument> <value> is out of range" unless value < limit.
void GXCheckRange(const char* what, const char* argument, u32 value, u32 limit);
