// Runs the real program on the sample disc into the front end: the legal screen, the boot
// loading screen after it and the main menu reached through the card check, each frame
// against its reference picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "Game/HomeMenu/ProgramRun.h"
#include "Tests/Console/GX/GXTestSupport.h"

namespace {
// The legal screen stays up 5 s; the loading screen presents every third retrace meanwhile.
const int kLegalFrame = 60;
// Each frame is counted from the start of its own run. This one must fall after the legal screen
// has gone and before the main menu is up, so a change to the screens' timing means choosing it
// anew.
const int kLoadingFrame = 105;
const int kMainMenuFrame = 140;

// A run's result and the picture read back from its last frame.
struct SShot {
  ProgramRun run;
  gxtest::Picture picture;
};

// Starts the program afresh and asks for the screenshot at the same frame the run ends on, so 60
// gives "--frames 60" and "--screenshot-at 60:PATH".
SShot RunToFrame(int frames) {
  SShot shot;
  // The process id keeps test processes running side by side from writing to the same picture.
  const std::string file = testing::TempDir() + "vorn2_frontend_" + std::to_string(getpid()) + ".png";
  shot.run = gRunProgram({"--frames", std::to_string(frames), "--screenshot-at", std::to_string(frames) + ":" + file},
                         [](pid_t, const std::string&) { return false; });
  // Only an EXPECT, since a function that returns a value cannot use ASSERT. The caller still gets
  // the run and can report its output.
  EXPECT_TRUE(gxtest::ReadPng(file, shot.picture)) << shot.run.output;
  // The next run in this process uses the same name, so a picture left here could be taken for
  // that run's own.
  std::remove(file.c_str());
  return shot;
}

class FrontEndRun : public testing::Test {
 protected:
  void SetUp() override {
    const std::string disc = std::string(VORN_BIN_DIR) + "/../disc";
    // A failed ASSERT in SetUp keeps the test's body from running. The message is the command that
    // builds the sample disc.
    ASSERT_EQ(access(disc.c_str(), R_OK), 0) << "bash Tools/build-disc.sh <build>/bin Data <build>/disc";
  }
};
}  // namespace

TEST_F(FrontEndRun, TheLegalScreenThenTheLoadingScreenAfterItsFiveSeconds) {
  const SShot legal = RunToFrame(kLegalFrame);
  ASSERT_TRUE(legal.run.exited) << legal.run.output;
  EXPECT_EQ(legal.run.status, 0) << legal.run.output;
  EXPECT_EQ(legal.run.output.find("ScrMainMenu"), std::string::npos) << "the front end waits for the legal screen";
  gxtest::ExpectMatchesReference(legal.picture, VORN_TEST_DATA_DIR "/game/legal.png");

  const SShot loading = RunToFrame(kLoadingFrame);
  ASSERT_TRUE(loading.run.exited) << loading.run.output;
  EXPECT_EQ(loading.run.status, 0) << loading.run.output;
  gxtest::ExpectMatchesReference(loading.picture, VORN_TEST_DATA_DIR "/game/loading.png");
  // The caption, the only light on the screen, stands centred.
  u32 left = loading.picture.width;
  // The edges start crossed over, left at the width and right at 0, so a picture without a bright
  // pixel leaves right below left and fails the ASSERT below.
  u32 right = 0;
  for (u32 y = 0; y < loading.picture.height; ++y) {
    for (u32 x = 0; x < loading.picture.width; ++x) {
      if (loading.picture.At(x, y).r > 128) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  ASSERT_GE(right, left) << "the caption is drawn";
  // The edges are pixel indices, so even a perfectly centred caption is half a pixel off: 200 to
  // 439 in a width of 640 gives 319.5 against 320. The tolerance of 3 covers that and uneven
  // letter shapes.
  EXPECT_NEAR((left + right) / 2.0, loading.picture.width / 2.0, 3.0) << left << " to " << right;
}

TEST_F(FrontEndRun, TheCardCheckHandsOverToTheMainMenu) {
  const SShot menu = RunToFrame(kMainMenuFrame);
  ASSERT_TRUE(menu.run.exited) << menu.run.output;
  EXPECT_EQ(menu.run.status, 0) << menu.run.output;
  const std::string& log = menu.run.output;
  const size_t pak = log.find("Loaded DATA.PAK successfully.");
  const size_t globals = log.find("loaded Shell/ShellGlobals.vqb");
  const size_t variables = log.find("loaded Shell/Vars.vqs");
  const size_t check = log.find("loaded Shell/ScrCardCheck.vqs");
  const size_t main = log.find("loaded Shell/ScrMainMenu.vqs");
  // npos is the largest size_t, so a missing later line would pass the EXPECT_LT checks. Each
  // position is therefore confirmed first. The place of Vars.vqs in the order is left open.
  ASSERT_NE(pak, std::string::npos) << log;
  ASSERT_NE(globals, std::string::npos) << log;
  ASSERT_NE(variables, std::string::npos) << log;
  ASSERT_NE(check, std::string::npos) << log;
  ASSERT_NE(main, std::string::npos) << log;
  EXPECT_LT(pak, globals);
  EXPECT_LT(globals, check);
  EXPECT_LT(check, main);
  gxtest::ExpectMatchesReference(menu.picture, VORN_TEST_DATA_DIR "/game/mainmenu.png");
}

TEST_F(FrontEndRun, TheNineChipsAndTheCardsAreLoadedForTheWholeRun) {
  const SShot menu = RunToFrame(kMainMenuFrame);
  const std::string& log = menu.run.output;
  size_t at = 0;
  // Each search starts at the chip found before, so the lines must come in this order, from the
  // highest value down.
  for (const int chip : {50000, 10000, 5000, 1000, 500, 100, 25, 5, 1}) {
    // The ".png" right after the number keeps chip_5 from matching chip_500 or chip_50000.
    const std::string line = "LoadPermanentAssets - texture Textures/chip_" + std::to_string(chip) + ".png\n";
    const size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << "in this order: " << line << log;
    at = found;
  }
  for (const char* card : {"2c", "Ah", "Ks", "joker1", "joker2", "back"}) {
    // at still points to the line of the last chip, so the cards must come after all the chips but
    // may be in any order among themselves.
    EXPECT_NE(log.find("LoadPermanentAssets - texture Textures/cards/" + std::string(card) + ".png\n", at),
              std::string::npos)
        << card;
  }
  EXPECT_EQ(log.find("could not be loaded"), std::string::npos) << log;
}
