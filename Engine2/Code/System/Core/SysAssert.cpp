#include "System/Core/SysAssert.h"

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <thread>

#include "Console/OS/OSReset.h"
#include "System/File/DiscFileScope.h"

namespace {
bool s_bTraceEnabled = false;

// Characters of the message on a fatal error's line.
const int kFatalLineLength = 240;

void Trace(const char* format, va_list args) {
  if (!s_bTraceEnabled) {
    return;
  }
  std::vfprintf(stderr, format, args);
}

// text as one line of at most kFatalLineLength characters: each run of line breaks becomes
// "; ", other control characters and bytes outside ASCII become '?', and spaces at either end go.
void MakeOneLine(const char* text, char* line) {
  int length = 0;
  bool bBreak = false;
  for (const char* p = text; *p != '\0' && length < kFatalLineLength; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == '\n' || c == '\r') {
      bBreak = length > 0;
      continue;
    }
    if (c == ' ' && (length == 0 || bBreak)) {
      continue;
    }
    if (bBreak) {
      while (length > 0 && line[length - 1] == ' ') {
        --length;
      }
      line[length++] = ';';
      line[length++] = ' ';
      bBreak = false;
    }
    line[length++] = (c == '\t') ? ' ' : (c < 0x20 || c > 0x7E) ? '?' : static_cast<char>(c);
  }
  while (length > 0 && line[length - 1] == ' ') {
    --length;
  }
  line[length] = '\0';
}

// Lets one thread report; a fatal error met on another thread meanwhile waits for the end.
void TakeTheStop() {
  static std::atomic<bool> s_bTaken(false);
  static thread_local bool s_bMine = false;
  if (s_bMine) {
    OSHostFatalExit();
  }
  if (s_bTaken.exchange(true)) {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  }
  s_bMine = true;
}
}  // namespace

void SysSetTraceEnabled(bool enabled) { s_bTraceEnabled = enabled; }

bool SysIsTraceEnabled() { return s_bTraceEnabled; }

void SysFatal(const char* file, int line, const char* format, ...) {
  TakeTheStop();
  char message[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof(message), format, args);
  va_end(args);
  std::fflush(stdout);
  if (s_bTraceEnabled) {
    std::fprintf(stderr, "%s:%d: ", file, line);
  }
  char oneLine[kFatalLineLength + 4];
  MakeOneLine(message, oneLine);
  if (const char* pDiscFile = CDiscFileScope::GetCurrentName()) {
    std::fprintf(stderr, "disc file %s: %s\n", pDiscFile, oneLine);
  } else {
    std::fprintf(stderr, "%s\n", oneLine);
  }
  OSHostFatalExit();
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
