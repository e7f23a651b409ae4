// The console's buttons on a running program: SIGHUP is the reset button, SIGTERM power.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ProgramRun.h"

namespace {
const char kStarted[] = "AppInit - master flow added";

// Where the n-th restart (from 1) was traced, just before the program starts again; npos when
// there are fewer.
size_t RestartAt(const std::string& output, int n) {
  size_t at = std::string::npos;
  for (size_t from = 0; n > 0; --n, from = at + 1) {
    const size_t restart = output.find("OSRestart after", from);
    const size_t reboot = output.find("OSRebootSystem after", from);
    at = std::min(restart, reboot);
    if (at == std::string::npos) {
      return at;
    }
  }
  return at;
}

bool StartedAfterRestart(const std::string& output, int n) {
  const size_t at = RestartAt(output, n);
  return at != std::string::npos && output.find(kStarted, at) != std::string::npos;
}

// Resets the started program with SIGHUP and, as it starts again, sends the signals, each
// after the pause before it (the moments a user's keys and a service manager would send them
// at); then reads its output until done(output) holds or it ends.
template <class Done>
ProgramRun ResetAndSignalWhileRestarting(const std::vector<std::pair<int, int>>& pausesAndSignals, Done done) {
  bool reset = false;
  bool signalled = false;
  return gRunProgram({"--frames", "1000000"}, [&](pid_t pid, const std::string& output) {
    if (!reset && output.find(kStarted) != std::string::npos) {
      kill(pid, SIGHUP);
      reset = true;
    }
    if (reset && !signalled && RestartAt(output, 1) != std::string::npos) {
      for (const auto& [pause, signal] : pausesAndSignals) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        kill(pid, signal);
      }
      signalled = true;
    }
    return signalled && done(output);
  });
}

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

TEST(ResetButtonRun, ResetsSignalledWhileItStartsAgainResetItOnceMore) {
  auto resetTwice = [](const std::string& output) { return StartedAfterRestart(output, 2); };
  const ProgramRun run = ResetAndSignalWhileRestarting({{0, SIGHUP}, {50, SIGHUP}, {50, SIGHUP}}, resetTwice);
  EXPECT_FALSE(run.exited) << "ended by itself, status " << run.status << "\n" << run.output;
  EXPECT_TRUE(resetTwice(run.output)) << run.output;
}

TEST(ResetButtonRun, PowerSignalledWhileItStartsAgainPowersOffWithStatusZero) {
  for (const int power : {SIGTERM, SIGINT}) {
    const ProgramRun run =
        ResetAndSignalWhileRestarting({{0, SIGHUP}, {20, power}}, [](const std::string&) { return false; });
    ASSERT_TRUE(run.exited) << "ended by a signal\n" << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("OSShutdownSystem after", RestartAt(run.output, 1)), std::string::npos) << run.output;
  }
}
