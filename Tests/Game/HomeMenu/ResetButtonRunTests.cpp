// The console's buttons on a running program: SIGHUP is the reset button, SIGTERM power.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {
const char kStarted[] = "AppInit - master flow added";

// Starts vorn2 (headless, fast, traced, ending after many frames), sends signal once it has
// started, and reads its output until done(output) holds or it ends. Returns the output
// and, when it ended by itself, its exit status in status (else -1).
template <class Done>
std::string RunAndSignal(int signal, Done done, int& status) {
  status = -1;
  int fds[2];
  if (pipe(fds) != 0) {
    return "";
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    const std::string program = std::string(VORN_BIN_DIR) + "/vorn2";
    execl(program.c_str(), program.c_str(), "--headless", "--fast", "--verbose", "--frames", "1000000",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string output;
  bool signalled = false;
  bool stopped = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd fd = {fds[0], POLLIN, 0};
    if (poll(&fd, 1, 1000) <= 0) {
      continue;
    }
    char buffer[4096];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) {
      break;
    }
    output.append(buffer, static_cast<size_t>(n));
    if (!signalled && output.find(kStarted) != std::string::npos) {
      kill(pid, signal);
      signalled = true;
    }
    if (signalled && done(output)) {
      kill(pid, SIGKILL);
      stopped = true;
      break;
    }
  }
  if (!stopped) {
    kill(pid, SIGKILL);
  }
  close(fds[0]);
  int wait = 0;
  waitpid(pid, &wait, 0);
  if (!stopped && WIFEXITED(wait)) {
    status = WEXITSTATUS(wait);
  }
  return output;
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
