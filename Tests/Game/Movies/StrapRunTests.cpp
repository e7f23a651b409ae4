// The real program's start-up shows the wrist-strap picture before the legal screen: faded in
// after half a second, in the console's language and aspect, ended by a button once a second
// has passed or else after fifteen seconds, and the intro movies follow the legal screen; a disc
// without the picture keeps the timing; --skip-intro leaves both out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Tests/Console/GX/GXTestSupport.h"
#include "Tests/Game/HomeMenu/ProgramRun.h"

namespace {
const std::string kDisc = std::string(VORN_BIN_DIR) + "/../disc";
const std::string kScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/strap.pads";
// The first frame after the fade-in (its first half second at 30 frames a second).
const char kFadedIn[] = "19";

// The program from power-on (no --skip-intro), headless, virtual time, traced.
ProgramRun RunFromPowerOn(const std::vector<std::string>& args) {
  std::vector<std::string> words = {std::string(VORN_BIN_DIR) + "/vorn2", "--headless", "--fast", "--verbose"};
  words.insert(words.end(), args.begin(), args.end());
  return gRunWatched(words, {}, [](pid_t, const std::string&) { return false; });
}

gxtest::Picture Shot(const std::vector<std::string>& args, const std::string& disc = kDisc) {
  const std::string shot = gTempPath("strap.png");
  std::vector<std::string> words = {"--disc", disc, "--frames", kFadedIn, "--screenshot", shot};
  words.insert(words.end(), args.begin(), args.end());
  const ProgramRun run = RunFromPowerOn(words);
  gxtest::Picture shown;
  EXPECT_TRUE(run.exited && run.status == 0) << run.output;
  EXPECT_TRUE(gxtest::ReadPng(shot, shown)) << run.output;
  std::remove(shot.c_str());
  return shown;
}

// The milliseconds of a "Strap screen WHAT at N ms" line; -1 without one.
long LoggedTime(const std::string& output, const std::string& what) {
  const std::string key = "Strap screen " + what + " at ";
  const size_t at = output.find(key);
  return at == std::string::npos ? -1 : std::strtol(output.c_str() + at + key.size(), nullptr, 10);
}

TEST(StrapRun, TheFadedInPictureFollowsLanguageAndAspect) {
  const struct {
    std::vector<std::string> args;
    const char* reference;
  } cases[] = {
      {{"--language", "english"}, "strap.png"},
      {{"--aspect", "16:9"}, "strap169.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    gxtest::ExpectMatchesReference(Shot(c.args), std::string(VORN_TEST_DATA_DIR) + "/game/" + c.reference);
  }
}

TEST(StrapRun, AButtonEndsItHalfASecondLaterAndStartUpGoesOnElseItEndsAtFifteenSeconds) {
  const ProgramRun pressed = RunFromPowerOn({"--disc", kDisc, "--frames", "450", "--input", kScript});
  ASSERT_TRUE(pressed.exited && pressed.status == 0) << pressed.output;
  const long fade = LoggedTime(pressed.output, "fading out");
  const long end = LoggedTime(pressed.output, "ended");
  EXPECT_GE(fade, 1450) << pressed.output;
  EXPECT_LE(fade, 1600) << pressed.output;
  EXPECT_GE(end - fade, 500) << pressed.output;
  EXPECT_LE(end - fade, 540) << pressed.output;
  // Then the legal screen, the three intro movies played to their ends, and the main menu.
  size_t at = pressed.output.find("Strap screen ended");
  for (const char* step : {"legal screen load stuff", "Intro movie qellogo: 0\n", "Intro movie kyvlogo: 0\n",
                           "Intro movie chip: 0\n", "loaded Shell/ScrMainMenu.vqs"}) {
    const size_t next = pressed.output.find(step, at);
    EXPECT_NE(next, std::string::npos) << step << "\n" << pressed.output;
    at = next != std::string::npos ? next : at;
  }

  const ProgramRun idle = RunFromPowerOn({"--disc", kDisc, "--frames", "500"});
  ASSERT_TRUE(idle.exited && idle.status == 0) << idle.output;
  EXPECT_GE(LoggedTime(idle.output, "fading out"), 15000) << idle.output;
  EXPECT_LE(LoggedTime(idle.output, "fading out"), 15050) << idle.output;
  EXPECT_GE(LoggedTime(idle.output, "ended"), 15500) << idle.output;
}

TEST(StrapRun, SkipIntroStartsWithTheLegalScreen) {
  const ProgramRun run = RunFromPowerOn({"--disc", kDisc, "--frames", "200", "--skip-intro"});
  ASSERT_TRUE(run.exited && run.status == 0) << run.output;
  EXPECT_EQ(run.output.find("Strap screen"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("Intro movie"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("loaded Shell/ScrMainMenu.vqs"), std::string::npos) << run.output;
}

TEST(StrapRun, WithoutItsPictureTheScreenKeepsItsTimingAndDrawsNothing) {
  namespace fs = std::filesystem;
  const fs::path disc = gTempPath("strapless-disc");
  fs::remove_all(disc);
  fs::copy(kDisc, disc, fs::copy_options::recursive | fs::copy_options::create_hard_links);
  fs::remove(disc / "Screens/Wii/strap_640x480_us.png");
  const gxtest::Picture shown = Shot({}, disc.string());
  bool dark = !shown.texels.empty();
  for (const gxtest::Rgba& t : shown.texels) {
    dark = dark && t.r == 0 && t.g == 0 && t.b == 0;
  }
  EXPECT_TRUE(dark) << "nothing is drawn";
  const ProgramRun pressed = RunFromPowerOn({"--disc", disc.string(), "--frames", "150", "--input", kScript});
  fs::remove_all(disc);
  ASSERT_TRUE(pressed.exited && pressed.status == 0) << pressed.output;
  EXPECT_GE(LoggedTime(pressed.output, "ended") - LoggedTime(pressed.output, "fading out"), 500) << pressed.output;
  EXPECT_NE(pressed.output.find("legal screen load stuff"), std::string::npos) << pressed.output;
}
}  // namespace
