// The real program with SDL's disk driver: the bank loads and the output file holds 32 kHz
// stereo for as long as the run took.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "Game/HomeMenu/ProgramRun.h"

// Runs the whole program for 150 frames on the sample disc while SDL writes its sound to a file,
// then checks the exit status, the log and the file's size. The driver is chosen through
// environment variables, which are set just before the run and removed after it.
TEST(AudioRun, TheDiskDriverRecordsTheRunAndTheBankLoads) {
  const std::string disc = std::string(VORN_BIN_DIR) + "/../disc";
  struct stat info;
  ASSERT_EQ(stat((disc + "/Audio/sfx/SFX_WII.PAK").c_str(), &info), 0)
      << "build the sample disc: bash Tools/build-disc.sh <build>/bin Data <build>/disc";
  const std::string raw = gTempPath("audio-run.raw");
  // A file left by an earlier run must not pass for this one's output.
  std::remove(raw.c_str());
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  const auto start = std::chrono::steady_clock::now();
  const ProgramRun run = gRunProgram({"--frames", "150", "--disc", disc}, [](pid_t, const std::string&) { return false; });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0) << run.output;
  // The line break ends the number, so 10 or more banks would not match.
  EXPECT_NE(run.output.find("MasterState_Init - sound banks: 1\n"), std::string::npos) << run.output;
  ASSERT_EQ(stat(raw.c_str(), &info), 0);
  EXPECT_EQ(info.st_size % 4, 0) << "16-bit stereo sample frames";
  // One second is 32000 frames of 4 bytes, or 128000 bytes.
  const double recorded = static_cast<double>(info.st_size) / (32000.0 * 4.0);
  EXPECT_GT(recorded, 0.0) << "a short optimised run still records samples";
  EXPECT_LE(recorded, seconds + 0.1) << "no more than the run's length";
  std::remove(raw.c_str());
}
