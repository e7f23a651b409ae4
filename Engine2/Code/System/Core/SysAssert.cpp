#include "System/Core/SysAssert.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
bool s_bTraceEnabled = false;

void Trace(const char* format, va_list args) {
  if (!s_bTraceEnabled) {
    return;
  }
  std::vfprintf(stderr, format, args);
}
}  // namespace

void SysSetTraceEnabled(bool enabled) { s_bTraceEnabled = enabled; }

bool SysIsTraceEnabled() { return s_bTraceEnabled; }

void SysFatal(const char* file, int line, const char* format, ...) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s:%d: ", file, line);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  std::abort();
}

void SysMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Trace(format, args);
  va_end(args);
}

void SysWarning(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Trace(format, args);
  va_end(args);
}
