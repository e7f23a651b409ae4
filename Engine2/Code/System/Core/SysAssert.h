// Assertions and trace messages used by every part of the engine and game.
//
// SysAssert(condition, format, ...) stops the program when condition is false;
// SysError(format, ...) always stops it. Both print the formatted message on one
// line of stderr, "disc file PATH: message" while a disc file is being read
// (CDiscFileScope), and end the process with status OS_HOST_FATAL_STATUS; with
// tracing on, the line starts with the source place.
// SysMessage and SysWarning are trace messages: silent unless tracing is switched
// on (--verbose).
#pragma once

#include "Console/Types.h"

[[noreturn]] void SysFatal(const char* file, int line, const char* format, ...) CONSOLE_PRINTF(3, 4);
void SysMessage(const char* format, ...) CONSOLE_PRINTF(1, 2);
void SysWarning(const char* format, ...) CONSOLE_PRINTF(1, 2);

// Tracing of SysMessage and SysWarning (off by default).
void SysSetTraceEnabled(bool enabled);
bool SysIsTraceEnabled();

#define SysAssert(condition, ...) \
  ((condition) ? (void)0 : SysFatal(__FILE__, __LINE__, __VA_ARGS__))
#define SysError(...) SysFatal(__FILE__, __LINE__, __VA_ARGS__)
