// The console's buttons on a running program: SIGHUP is the reset button, SIGTERM power.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "ProgramRun.h"

namespace {
const char kStarted[] = "AppInit - master flow added";

// Starts vorn2 (headless, fast, traced, ending after many frames), sends signal once it has
// started, and reads its output until done(output) holds or it ends. Returns the output
// and, when it ended by itself, its exit status in status (else -1).
template <class Done>
std::string RunAndSignal(int signal, Done done, int& status) {
  bool signalled = false;
  const ProgramRun run = gRunProgram({"--frames", "1000000"}, [&](pid_t pid, const std::string& output) {
    if (!signalled && output.find(kStarted) != std::string::npos) {
      kill(pid, signal);
      signalled = true;
    }
    return signalled && done(output);
  });
  status = run.exited ? run.status : -1;
  return run.output;
}
}  // namespace

TEST(ResetButtonRun, SighupRestartsTheProgram) {
  auto startedAgain = [](const std::string& output) {
    const size_t restart = output.find(" after ");
    return restart != std::string::npos && output.find(kStarted, restart) != std::string::npos;
  };
  int status = 0;
  const std::string output = RunAndSignal(SIGHUP, startedAgain, status);
  EXPECT_TRUE(startedAgain(output)) << output;
  EXPECT_NE(output.find("Reset!"), std::string::npos) << output;
  const bool restarted =
      output.find("OSRestart after") != std::string::npos || output.find("OSRebootSystem after") != std::string::npos;
  EXPECT_TRUE(restarted) << output;
}

TEST(ResetButtonRun, SigtermPowersOffWithStatusZero) {
  int status = -1;
  const std::string output = RunAndSignal(
      SIGTERM, [](const std::string&) { return false; }, status);
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("POWERING OFF"), std::string::npos) << output;
  EXPECT_NE(output.find("OSShutdownSystem after"), std::string::npos) << output;
}
