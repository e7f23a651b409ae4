// A fatal stop: one line on stderr ("disc file PATH: ..." while a disc file is read), with
// the source place only when traces are on, then the fatal status.
#include <gtest/gtest.h>

#include "Console/OS/OSReset.h"
#include "System/Core/SysAssert.h"
#include "System/File/DiscFileScope.h"

namespace {
// Each case runs in a child process and must end by a normal exit with this status; death by a
// signal does not match.
const auto kFatal = testing::ExitedWithCode(OS_HOST_FATAL_STATUS);

TEST(FatalError, IsOneCleanLineAndTheFatalStatus) {
  const struct {
    const char* pWhy;
    const char* pFormat;
    const char* pArgument;
    const char* pLine;  // the whole of stderr
  } aCases[] = {
      {"lines joined, spaces trimmed", "Error loading \"%s\"\n  Expected '=' at line 5 \n", "Shell/A.vqs",
       "^Error loading \"Shell/A.vqs\"; Expected '=' at line 5\n$"},
      {"bytes outside printable ASCII", "Failed to read %s\n", "Loading/Load\xe7\x01\tx.inf",
       "^Failed to read Loading/Load\\?\\? x.inf\n$"},
      {"a long message is cut", "%s", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
       "^x{240}\n$"},
  };
  for (const auto& c : aCases) {
    EXPECT_EXIT(SysError(c.pFormat, c.pArgument), kFatal, c.pLine) << c.pWhy;
  }
}

// The inner scope has already closed in the first case, so the message names the outer file. In
// the second both are open and the inner one wins.
TEST(FatalError, NamesTheInnermostDiscFileBeingRead) {
  EXPECT_EXIT(
      {
        CDiscFileScope outer("Shell/ShellGlobals.vqb");
        {
          CDiscFileScope inner("Shell/Vars.vqs");
        }
        SysAssert(false, "Error loading global info!\n");
      },
      kFatal, "^disc file Shell/ShellGlobals.vqb: Error loading global info!\n$");
  EXPECT_EXIT(
      {
        CDiscFileScope outer("Shell/ShellGlobals.vqb");
        CDiscFileScope inner("Shell/Vars.vqs");
        SysError("bad variable %d", 3);
      },
      kFatal, "^disc file Shell/Vars.vqs: bad variable 3\n$");
  {
    CDiscFileScope done("Shell/Done.vqs");
  }
  EXPECT_EQ(CDiscFileScope::GetCurrentName(), nullptr) << "a finished read names nothing";
}

// The order is source place, disc file, message. Traces are switched on only inside the child
// process, so the parent keeps them off and the last check sees no place.
TEST(FatalError, TracesAddTheSourcePlace) {
  EXPECT_EXIT(
      {
        SysSetTraceEnabled(true);
        CDiscFileScope reading("Fonts/FontList.vqs");
        SysError("two\nlines");
      },
      kFatal, "^[^\n]*FatalErrorTests.cpp:[0-9]+: disc file Fonts/FontList.vqs: two; lines\n$");
  EXPECT_EXIT(SysError("no place"), kFatal, "^no place\n$") << "without traces no source path";
}
}  // namespace
