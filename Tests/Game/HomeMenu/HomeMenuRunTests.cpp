// Runs the real program with pad scripts that open the HOME menu and choose in it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {
// HOME, then the cross down as often as asked, then A; each press held two frames.
std::string MenuScript(int downs) {
  std::string text = "vorn2-pads 1\n10 0 HOME\n12 0 -\n";
  int frame = 20;
  for (int i = 0; i < downs; ++i, frame += 10) {
    text += std::to_string(frame) + " 0 DOWN\n" + std::to_string(frame + 2) + " 0 -\n";
  }
  text += std::to_string(frame) + " 0 A\n" + std::to_string(frame + 2) + " 0 -\n";
  return text;
}

std::string WriteScript(const std::string& name, const std::string& text) {
  const std::string path = testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

struct ProgramRun {
  bool exited = false;
  int status = -1;
  std::string output;
};

// Runs vorn2 with the script; reads its output until it ends, until stop() holds (then it
// is killed) or until the time is up.
template <class Stop>
ProgramRun RunProgram(const std::string& script, Stop stop) {
  ProgramRun run;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    return run;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    const std::string program = std::string(VORN_BIN_DIR) + "/vorn2";
    execl(program.c_str(), program.c_str(), "--headless", "--fast", "--verbose", "--frames", "600", "--input",
          script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool killed = false;
  for (;;) {
    pollfd fd = {pipeFds[0], POLLIN, 0};
    if (std::chrono::steady_clock::now() > deadline) {
      break;
    }
    if (poll(&fd, 1, 1000) <= 0) {
      continue;
    }
    char buffer[4096];
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) {
      break;
    }
    run.output.append(buffer, static_cast<size_t>(n));
    if (!killed && stop(run.output)) {
      kill(pid, SIGKILL);
      killed = true;
    }
  }
  if (!killed) {
    kill(pid, SIGKILL);
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exited = !killed && WIFEXITED(status);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

const char kStarted[] = "AppInit - master flow added";

// The program reads the sample disc beside its folder; without it the frames only show the
// disc-error picture and the HOME menu never updates.
class HomeMenuRun : public testing::Test {
 protected:
  void SetUp() override {
    const std::string disc = std::string(VORN_BIN_DIR) + "/../disc";
    ASSERT_EQ(access(disc.c_str(), R_OK), 0) << "no sample disc at " << disc
                                             << ": bash Tools/build-disc.sh <build>/bin Data <build>/disc";
  }
};
}  // namespace

TEST_F(HomeMenuRun, ReturnToMenuEndsWithStatusZero) {
  const std::string script = WriteScript("vorn2_home_return.pads", MenuScript(1));
  const ProgramRun run = RunProgram(script, [](const std::string&) { return false; });
  ASSERT_TRUE(run.exited) << run.output;
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("OSReturnToMenu after"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("OSShutdownSystem"), std::string::npos) << "it did not wait for --frames";
}

TEST_F(HomeMenuRun, ResetStartsTheProgramAgain) {
  const std::string script = WriteScript("vorn2_home_reset.pads", MenuScript(2));
  // Started, restarted, started again: then stop it (it would replay its script for ever).
  auto startedAgain = [](const std::string& output) {
    size_t restart = output.find("OSRestart after");
    if (restart == std::string::npos) {
      restart = output.find("OSRebootSystem after");
    }
    return restart != std::string::npos && output.find(kStarted, restart) != std::string::npos;
  };
  const ProgramRun run = RunProgram(script, startedAgain);
  EXPECT_TRUE(startedAgain(run.output)) << run.output;
  const size_t first = run.output.find(kStarted);
  ASSERT_NE(first, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("OSReturnToMenu"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("OSShutdownSystem"), std::string::npos) << run.output;
}

TEST_F(HomeMenuRun, ABadScriptIsRefusedWithStatusTwo) {
  const std::string script = WriteScript("vorn2_home_bad.pads", "vorn2-pads 1\n10 7 HOME\n");
  const ProgramRun run = RunProgram(script, [](const std::string&) { return false; });
  ASSERT_TRUE(run.exited) << run.output;
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("line 2: the remote is 0, 1, 2 or 3"), std::string::npos) << run.output;
}
