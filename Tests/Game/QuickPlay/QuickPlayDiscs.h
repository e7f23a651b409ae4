// Sample discs for program runs through quick play: the front end opens at the main menu, and
// the picture discs hold what follows the computer players' pace still. Also the screenshot of
// a run against its reference picture.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Game/HomeMenu/ProgramRun.h"
#include "Support/SampleDisc.h"
#include "Tests/Console/GX/GXTestSupport.h"

namespace quickplay {

// The fixture of the program-run tests: the program draws with the software renderer.
class CSoftwareGLRun : public testing::Test {
 protected:
  void SetUp() override {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  }
};

inline ProgramRun RunVorn(std::initializer_list<std::string> args) {
  return gRunProgram(args, [](pid_t, const std::string&) { return false; });
}

// The sample disc whose front end opens at the main menu, after edit(data directory).
template <class EditData>
std::string MenuDisc(const std::string& name, EditData edit) {
  return sample_disc::SampleDisc("quickplay-" + name, [&](const sample_disc::fs::path& data) {
    const sample_disc::fs::path globals = data / "DATA.PAK/Shell/ShellGlobals.vqs";
    std::string text = sample_disc::ReadText(globals);
    const std::string first = "ScrCardCheck = { File = ";
    const size_t at = text.find(first);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, text.find(';', at) - at, first + "\"Shell/ScrMainMenu.vqs\"");
    sample_disc::WriteText(globals, text);
    edit(data);
  });
}

inline std::string PlainDisc() {
  return MenuDisc("plain", [](const sample_disc::fs::path&) {});
}

// The plain disc at the fast game speed: the player's first turn comes near frame 560.
inline std::string FastSpeedDisc() {
  return MenuDisc("fastspeed", [](const sample_disc::fs::path& data) {
    sample_disc::Edit(data / "DATA.PAK/Shell/ShellGlobals.vqs", "CareerIntroStatus = 3;",
                      "CareerIntroStatus = 3; gameSpeed = 2;");
  });
}

// The HUD file of a copied disc.
inline sample_disc::fs::path HUDFile(const sample_disc::fs::path& data) {
  return data / "DATA.PAK/Shell/HUD_TexasHoldEm2.vqs";
}

// The plain disc with the ticker's text held still: how far it has scrolled depends on how
// long the computer players took, which a picture must not.
inline std::string PictureDisc() {
  return MenuDisc("picture", [](const sample_disc::fs::path& data) {
    sample_disc::Edit(HUDFile(data), "Name = TheTicker;", "Name = TheTicker; NoScroll = 1;");
  });
}

// A picture of a run and its reference picture.
struct Shot {
  const char* frames;  // the frames flushed before it is taken
  const char* reference;
};

// One run of the script, on the disc, to the last shot's frame: each shot's picture against its
// reference. Before a shot's last few frames the run draws nothing.
inline void ExpectScreens(const std::string& script, std::initializer_list<Shot> shots,
                          const std::string& disc = PictureDisc()) {
  std::vector<std::string> args = {"--disc", disc, "--input", script};
  std::vector<std::string> files;
  unsigned long last = 0;
  for (const Shot& shot : shots) {
    files.push_back(testing::TempDir() + "vorn2_quickplay_" + std::to_string(getpid()) + "_" + shot.frames + ".png");
    args.insert(args.end(), {"--screenshot-at", std::string(shot.frames) + ":" + files.back()});
    last = std::max(last, std::stoul(shot.frames));
  }
  args.insert(args.end(), {"--frames", std::to_string(last)});
  const ProgramRun run = gRunProgram(args, [](pid_t, const std::string&) { return false; });
  ASSERT_TRUE(run.exited) << run.output;
  ASSERT_EQ(run.status, 0) << run.output;
  size_t i = 0;
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.reference);
    gxtest::Picture shown;
    ASSERT_TRUE(gxtest::ReadPng(files[i], shown)) << run.output;
    std::remove(files[i++].c_str());
    gxtest::ExpectMatchesReference(shown, std::string(VORN_TEST_DATA_DIR) + "/game/" + shot.reference);
  }
}

// The screenshot of a run of the script that ends after frames, against its reference picture.
inline void ExpectScreen(const char* frames, const char* reference, const std::string& script,
                         const std::string& disc = PictureDisc()) {
  ExpectScreens(script, {{frames, reference}}, disc);
}

// The steps appear in the output in this order.
inline void ExpectInOrder(const std::string& output, std::initializer_list<const char*> steps) {
  size_t at = 0;
  for (const char* step : steps) {
    at = output.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << "\n" << output;
    ++at;
  }
}

}  // namespace quickplay
