/*
 * Starts the system's services once per process and prints reports.
 */
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "Console/OS/OS.h"
#include "Console/OS/OSInternal.h"

void OSInit() {
  // The mark is thread-local, so it stays outside the once-only part.
  OSHostMarkEngineThread();
  static std::once_flag s_started;
  std::call_once(s_started, [] {
    OSHostStartTime();
    OSGetMEM1ArenaLo();
    OSHostInstallSignalHandlers();
  });
}

void OSReport(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::vprintf(fmt, args);
  va_end(args);
  std::fflush(stdout);
}
