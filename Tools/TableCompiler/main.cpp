// tablecompiler: table text files to binary table files and back.
//   tablecompiler compile INPUT.vqs OUTPUT.vqb
//   tablecompiler dump INPUT.vqb OUTPUT.vqs
#include <cstdio>
#include <string>

#include "Console/Host/Options.h"
#include "Game/Code/AI/PokerTexts.h"
#include "System/Core/SysAssert.h"
#include "Tools/TableCompiler/TableCompiler.h"
#include "Tools/TableCompiler/ToolEngine.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: tablecompiler compile INPUT.vqs OUTPUT.vqb\n"
                 "       tablecompiler dump INPUT.vqb OUTPUT.vqs\n");
    return 2;
  }
  const std::string command = argv[1];
  if (command != "compile" && command != "dump") {
    std::fprintf(stderr, "tablecompiler: unknown command %s\n", argv[1]);
    return 2;
  }
  StartToolEngine();
  // The disc between the jobs; each job mounts the directory of its input.
  HostGetOptions().disc = ".";
  // The loaders report what is wrong with a file on the debug channel.
  SysSetTraceEnabled(true);
  std::string error;
  const bool bDone =
      command == "compile" ? CompileTableFile(argv[2], argv[3], error, gCheckPokerTextFormats) : DumpTableFile(argv[2], argv[3], error);
  if (!bDone) {
    std::fprintf(stderr, "tablecompiler: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
