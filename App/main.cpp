// The PC entry: takes out the PC options, then enters the engine's main path
// with the remaining words.
#include <cstdio>
#include <string>

#include "Console/Host/GLContext.h"
#include "Console/Host/Options.h"
#include "Console/Host/PathChecks.h"
#include "System/Core/SysAssert.h"
#include "System/Platform/Main.h"

int main(int argc, char** argv) {
  std::string error;
  if (!HostParseOptions(argc, argv, error)) {
    std::fprintf(stderr, "%s\n\n%s", error.c_str(), HostUsageText());
    return 2;
  }
  const HostOptions& options = HostGetOptions();
  if (options.help) {
    std::fputs(HostUsageText(), stdout);
    return 0;
  }
  if (!HostCheckStartPaths(options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (!options.headless && !HostHasDisplay()) {
    std::fprintf(stderr, "no display: drawing without a window (Ctrl+C stops the game)\n");
  }
  SysSetTraceEnabled(options.verbose);
  HostSetUpNetwork();
  EngineMain(argc, argv);
}
