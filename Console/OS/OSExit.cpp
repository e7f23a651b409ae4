#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Console/GX/GXHost.h"
#include "Console/Host/Options.h"
#include "Console/OS/OSHostAlloc.h"
#include "Console/OS/OSInternal.h"
#include "Console/OS/OSReset.h"
#include "Console/VI/VI.h"

namespace {
void TraceEnd(const char* what) {
  if (HostGetOptions().verbose) {
    std::fprintf(stderr, "%s after %u frames\n", what, VIHostGetFrameCount());
  }
  std::fflush(stdout);
  std::fflush(stderr);
}

// Status 2 when the screenshot asked for could not be written.
[[noreturn]] void EndProcess(const char* what) {
  const bool written = GXHostWriteScreenshot();
  TraceEnd(what);
  _exit(written ? 0 : 2);
}

// The arguments the process was started with, from /proc/self/cmdline.
std::vector<std::string> StartArguments() {
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> words;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\0', start);
    words.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return words;
}

// Starts this program again in this process, with the same arguments.
[[noreturn]] void StartAgain(const char* what) {
  OSHostAllocScope host;
  std::vector<std::string> words = StartArguments();
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(&word[0]);
  }
  argv.push_back(nullptr);
  TraceEnd(what);
  VIHostCarryFrameCount();
  OSHostHoldButtonSignals();
  // The new program must not inherit this one's open files.
  close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
  // By its own path, so that it keeps its name; the link only when that path is gone.
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length > 0) {
    self[length] = '\0';
    execv(self, argv.data());
  }
  execv("/proc/self/exe", argv.data());
  std::fprintf(stderr, "%s: cannot start the program again: %s\n", what, std::strerror(errno));
  std::fflush(stderr);
  _exit(1);
}
}  // namespace

void OSShutdownSystem() { EndProcess("OSShutdownSystem"); }

void OSReturnToMenu() { EndProcess("OSReturnToMenu"); }

void OSHostFatalExit() {
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(OS_HOST_FATAL_STATUS);
}

void OSRestart(u32) { StartAgain("OSRestart"); }

void OSRebootSystem() { StartAgain("OSRebootSystem"); }

void OSResetSystem(int reset, u32 resetCode, BOOL forceMenu) {
  if (reset == OS_RESET_SHUTDOWN) {
    OSShutdownSystem();
  }
  if (forceMenu || reset == OS_RESET_SYSTEM_MENU) {
    OSReturnToMenu();
  }
  OSRestart(resetCode);
}
