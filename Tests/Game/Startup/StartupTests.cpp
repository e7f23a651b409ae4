// Runs the real program and checks how it starts, runs its frames and ends.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {
struct RunResult {
  int status;
  std::string output;
};

RunResult RunProgram(const std::string& args) {
  const std::string command = std::string(VORN_BIN_DIR) + "/vorn2 " + args + " 2>&1";
  RunResult result{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return result;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    result.output.append(buffer, n);
  }
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}
}  // namespace

TEST(Startup, RunsExactlyTheAskedFramesAndEndsThroughPowerOff) {
  const RunResult run = RunProgram("--headless --fast --frames 300 --verbose UK_English");
  ASSERT_EQ(run.status, 0) << run.output;
  const size_t firstState = run.output.find("MasterState_Init - running");
  const size_t added = run.output.find("AppInit - master flow added");
  const size_t end = run.output.find("OSShutdownSystem after 300 frames");
  ASSERT_NE(firstState, std::string::npos) << run.output;
  ASSERT_NE(added, std::string::npos) << run.output;
  ASSERT_NE(end, std::string::npos) << run.output;
  EXPECT_LT(firstState, added) << "the first master state runs inside AppInit";
  EXPECT_LT(added, end);
  EXPECT_NE(run.output.find("argv[1] = UK_English"), std::string::npos) << "engine words pass through";
  EXPECT_EQ(run.output.find("argv[1] = --"), std::string::npos) << "PC options are taken out";
}

TEST(Startup, WritesTheLastFrameAsAPicture) {
  const std::string file = testing::TempDir() + "vorn2_startup_frame.png";
  std::remove(file.c_str());
  const RunResult run = RunProgram("--headless --fast --frames 60 --screenshot " + file);
  ASSERT_EQ(run.status, 0) << run.output;
  FILE* png = std::fopen(file.c_str(), "rb");
  ASSERT_NE(png, nullptr) << run.output;
  unsigned char header[24] = {};
  EXPECT_EQ(std::fread(header, 1, sizeof header, png), sizeof header);
  std::fclose(png);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
  const unsigned width = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
  const unsigned height = (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23];
  EXPECT_EQ(width, 640u);
  EXPECT_EQ(height, 480u);
  std::remove(file.c_str());
}

TEST(Startup, HelpAndBadOptions) {
  const RunResult help = RunProgram("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--frames"), std::string::npos) << help.output;

  const char* bad[] = {"--frames", "--frames abc", "--no-such-option"};
  for (const char* args : bad) {
    const RunResult run = RunProgram(args);
    EXPECT_EQ(run.status, 2) << args << "\n" << run.output;
  }
}
