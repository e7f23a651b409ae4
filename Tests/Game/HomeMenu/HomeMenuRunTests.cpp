// Runs the real program with pad scripts that open the HOME menu and choose in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <png.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {
// The HOME menu is off while the start-up legal screen is up (its first 100 or so frames).
const int kAfterLegalScreen = 130;

// HOME at frame home, then the cross down as often as asked, then A; each press held two
// frames, ten frames apart.
std::string MenuScript(int downs, int home = kAfterLegalScreen) {
  std::string text =
      "vorn2-pads 1\n" + std::to_string(home) + " 0 HOME stick 0 0\n" + std::to_string(home + 2) + " 0 - stick 0 0\n";
  int frame = home + 10;
  for (int i = 0; i < downs; ++i, frame += 10) {
    text += std::to_string(frame) + " 0 DOWN stick 0 0\n" + std::to_string(frame + 2) + " 0 - stick 0 0\n";
  }
  text += std::to_string(frame) + " 0 A stick 0 0\n" + std::to_string(frame + 2) + " 0 - stick 0 0\n";
  return text;
}

std::string WriteScript(const std::string& name, const std::string& text) {
  const std::string path = gTempPath(name);
  std::ofstream(path) << text;
  return path;
}

// Runs vorn2 on the pad script; stop(output) ends it early.
template <class Stop>
ProgramRun RunProgram(const std::string& script, Stop stop) {
  return gRunProgram({"--frames", "600", "--input", script},
                     [&](pid_t, const std::string& output) { return stop(output); });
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

TEST_F(HomeMenuRun, AScriptThatResetsEndsAfterTheAskedFramesInAllUnderItsOwnName) {
  const std::string script = WriteScript("vorn2_home_reset_bound.pads", MenuScript(2));
  // The name the process goes by once it has started again.
  std::string name;
  auto restart = [](const std::string& output) {
    const size_t reboot = output.find("OSRebootSystem after");
    return reboot != std::string::npos ? reboot : output.find("OSRestart after");
  };
  const ProgramRun run = gRunProgram({"--frames", "600", "--input", script}, [&](pid_t pid, const std::string& output) {
    const size_t at = restart(output);
    if (name.empty() && at != std::string::npos && output.find(kStarted, at) != std::string::npos) {
      std::ifstream("/proc/" + std::to_string(pid) + "/comm") >> name;
    }
    return false;
  });
  ASSERT_TRUE(run.exited) << run.output;
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(restart(run.output), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("OSShutdownSystem after 600 frames"), std::string::npos) << run.output;
  EXPECT_EQ(name, "vorn2");
}

TEST_F(HomeMenuRun, AScriptPlaysFromItsStartAfterEachReset) {
  // A reset through the menu at about frame 330 of every run: three in 1,200 frames.
  const std::string script = WriteScript("vorn2_home_reset_each_run.pads", MenuScript(2, 300));
  const ProgramRun run =
      gRunProgram({"--frames", "1200", "--input", script}, [](pid_t, const std::string&) { return false; });
  ASSERT_TRUE(run.exited) << run.output;
  EXPECT_EQ(run.status, 0) << run.output;
  int restarts = 0;
  for (const char* restart : {"OSRestart after", "OSRebootSystem after"}) {
    for (size_t at = run.output.find(restart); at != std::string::npos; at = run.output.find(restart, at + 1)) {
      ++restarts;
    }
  }
  EXPECT_EQ(restarts, 3) << run.output;
  EXPECT_NE(run.output.find("OSShutdownSystem after 1200 frames"), std::string::npos) << run.output;
}

// The last picture of a run of frames on the pad script, as RGB rows.
std::vector<unsigned char> Screenshot(const std::string& script, int frames, const std::string& name) {
  const std::string shot = testing::TempDir() + name + std::to_string(getpid()) + ".png";
  const ProgramRun run = gRunProgram({"--frames", std::to_string(frames), "--input", script, "--screenshot-at", std::to_string(frames) + ":" + shot},
                                     [](pid_t, const std::string&) { return false; });
  EXPECT_TRUE(run.exited) << run.output;
  EXPECT_EQ(run.status, 0) << run.output;
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  std::vector<unsigned char> rgb;
  if (png_image_begin_read_from_file(&image, shot.c_str()) != 0) {
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    if (image.width != 640 || png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
      rgb.clear();
    }
  }
  std::remove(shot.c_str());
  return rgb;
}

TEST_F(HomeMenuRun, TheOpenMenuDimsTheGamePictureBehindIt) {
  const int frames = kAfterLegalScreen + 50;
  const std::string home =
      WriteScript("vorn2_home_open.pads", "vorn2-pads 1\n" + std::to_string(kAfterLegalScreen) +
                                              " 0 HOME stick 0 0\n" + std::to_string(kAfterLegalScreen + 2) +
                                              " 0 - stick 0 0\n");
  const std::string none = WriteScript("vorn2_home_none.pads", "vorn2-pads 1\n");
  const std::vector<unsigned char> open = Screenshot(home, frames, "vorn2_home_open_");
  const std::vector<unsigned char> game = Screenshot(none, frames, "vorn2_home_none_");
  ASSERT_FALSE(open.empty());
  ASSERT_FALSE(game.empty());
  auto at = [](const std::vector<unsigned char>& rgb, size_t x, size_t y) { return &rgb[(y * 640 + x) * 3]; };
  // The RESET item's orange in the middle of its row.
  const unsigned char* reset = at(open, 240, 345);
  EXPECT_GT(reset[0], 150);
  EXPECT_LT(reset[2], 60);
  // Above the panel the main menu's picture shows through at 95/255 of its light.
  long lit = 0;
  long dimmed = 0;
  for (size_t y = 78; y < 88; ++y) {
    for (size_t x = 200; x < 440; ++x) {
      for (int c = 0; c < 3; ++c) {
        lit += at(game, x, y)[c];
        dimmed += at(open, x, y)[c];
      }
    }
  }
  ASSERT_GT(lit, 240L * 10 * 100) << "the main menu's picture lies above the panel";
  EXPECT_NEAR(static_cast<double>(dimmed) / static_cast<double>(lit), 95.0 / 255.0, 0.03);
}

TEST_F(HomeMenuRun, ABadScriptIsRefusedWithStatusTwo) {
  const std::string script = WriteScript("vorn2_home_bad.pads", "vorn2-pads 1\n10 7 HOME\n");
  const ProgramRun run = RunProgram(script, [](const std::string&) { return false; });
  ASSERT_TRUE(run.exited) << run.output;
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("line 2: the remote is 0, 1, 2 or 3"), std::string::npos) << run.output;
}
