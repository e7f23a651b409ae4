/*
 * Reports misuse as one line on stderr, flushed before abort ends the program.
 */
#include "Console/GX/GXError.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void GXFatal(const char* fmt, ...) {
  std::fputs("GX: ", stderr);
  va_list args;
  va_start(args, fmt);
  std::vfprintf(stderr, fmt, args);
  va_end(args);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  std::abort();
}

void GXCheckRange(const char* what, const char* argument, u32 value, u32 limit) {
  // limit is the first bad value: 8 accepts 0 to 7.
  if (value >= limit) {
    GXFatal("%s: %s %u is out of range", what, argument, value);
  }
}
