// Runs the real program (headless, fast, traced), or another, for tests that watch its output.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// How a run ended: exited with status when it ended by itself, hung when it was still
// running at the deadline, and all it printed.
struct ProgramRun {
  bool exited = false;
  bool hung = false;
  int status = -1;
  std::string output;
};

// Runs the program with the arguments (words[0] is the program) and the further environment
// ("NAME=value"), and reads its output until it ends or twenty minutes are up (the limit only
// stops a run that hangs: a sanitizer build on a machine whose cores are all busy runs
// thousands of frames slowly). watch(pid, output) sees the output after every read; once it
// returns true the program is killed.
template <class Watch>
ProgramRun gRunWatched(std::vector<std::string> words, const std::vector<std::string>& environment, Watch watch) {
  ProgramRun run;
  int pipeFds[2];
  // Not inherited by programs that other threads start meanwhile: each run's output ends with
  // its own program.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    return run;
  }
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(&word[0]);
  }
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    for (const std::string& variable : environment) {
      putenv(const_cast<char*>(variable.c_str()));
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(20);
  bool killed = false;
  while (std::chrono::steady_clock::now() <= deadline) {
    pollfd fd = {pipeFds[0], POLLIN, 0};
    if (poll(&fd, 1, 1000) <= 0) {
      continue;
    }
    char buffer[4096];
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) {
      break;
    }
    run.output.append(buffer, static_cast<size_t>(n));
    if (!killed && watch(pid, run.output)) {
      kill(pid, SIGKILL);
      killed = true;
    }
  }
  if (!killed) {
    run.hung = std::chrono::steady_clock::now() > deadline;
    kill(pid, SIGKILL);
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exited = !killed && WIFEXITED(status);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Runs vorn2 (headless, fast, without the start-up's strap screen and intro movies, traced
// unless bTraced is false) with the further arguments, as gRunWatched does.
template <class Watch>
ProgramRun gRunProgram(const std::vector<std::string>& args, Watch watch, bool bTraced = true) {
  std::vector<std::string> words = {std::string(VORN_BIN_DIR) + "/vorn2", "--headless", "--fast", "--skip-intro"};
  if (bTraced) {
    words.push_back("--verbose");
  }
  words.insert(words.end(), args.begin(), args.end());
  return gRunWatched(words, {}, watch);
}

// A path of the temporary folder that no other test process uses (trees run their tests at once).
inline std::string gTempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("vorn-" + std::to_string(getpid()) + "-" + name)).string();
}

// The sample disc built from a copy of the data sources changed by edit(data folder), in a
// folder of its own under the temporary folder; its path.
template <class Edit>
std::string gBuildDisc(const std::string& name, Edit edit) {
  const std::filesystem::path root = gTempPath("disc-" + name);
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  std::filesystem::copy(std::string(VORN_SOURCE_DIR) + "/Data", root / "Data", std::filesystem::copy_options::recursive);
  edit(root / "Data");
  const std::string command = "bash " + std::string(VORN_SOURCE_DIR) + "/Tools/build-disc.sh " + VORN_BIN_DIR + " " +
                              (root / "Data").string() + " " + (root / "disc").string() + " > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    return "";
  }
  return (root / "disc").string();
}
