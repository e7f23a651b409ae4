// The program on the shell sample, headless with virtual time and a pad script: its menu,
// the second screen and the two-button box against reference pictures, the box's answer in
// the log; and sample discs with broken screen data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "Game/HomeMenu/ProgramRun.h"
#include "Support/SampleDisc.h"
#include "System/Core/SysID.h"
#include "Tests/Console/GX/GXTestSupport.h"

namespace {
namespace fs = std::filesystem;

const char kReferences[] = VORN_TEST_DATA_DIR "/shell/";

// The frames of the start-up legal screen before the front end's first; the frames below
// count from there.
const int kLegalScreenFrames = 103;

// Down, Down (the third item), A (the next screen), then 1 (the question), Right, A (No);
// each press held two frames.
std::string Script() {
  const struct {
    int frame;
    const char* press;
  } presses[] = {{22, "DOWN"}, {24, "-"}, {30, "DOWN"}, {32, "-"}, {42, "A"}, {44, "-"},
                 {50, "1"},    {52, "-"}, {74, "RIGHT"}, {76, "-"}, {82, "A"}, {84, "-"}};
  std::string text = "vorn2-pads 1\n";
  for (const auto& p : presses) {
    text += std::to_string(kLegalScreenFrames + p.frame) + " 0 " + p.press + " stick 0 0\n";
  }
  return text;
}

using sample_disc::Edit;
using sample_disc::ReadText;
using sample_disc::WriteText;

// How the program's log shows a name id it read from a table file.
std::string InLog(const char* pName) {
  char text[16];
  std::snprintf(text, sizeof(text), "SYSID_%08X", CStringToID(pName));
  return text;
}

// A sample disc whose first screen is the shell sample, after edit(data directory) changed
// the copy.
template <class EditData>
std::string SampleDisc(const std::string& name, EditData edit) {
  return sample_disc::SampleDisc("shell-" + name, [&](const fs::path& data) {
    const fs::path globals = data / "DATA.PAK/Shell/ShellGlobals.vqs";
    const std::string text = ReadText(globals);
    const std::regex firstScreen("ScrCardCheck\\s*=\\s*\\{[^}]*\\};");
    EXPECT_TRUE(std::regex_search(text, firstScreen)) << "the first screen's entry in " << globals;
    WriteText(globals, std::regex_replace(text, firstScreen, "ScrCardCheck = { File = \"Shell/ScrShellSample.vqs\"; };"));
    edit(data);
  });
}

std::string PlainDisc() {
  return SampleDisc("plain", [](const fs::path&) {});
}

class ShellSampleRun : public testing::Test {
 protected:
  void SetUp() override {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    m_sScript = testing::TempDir() + "vorn2_shell_sample_" + std::to_string(getpid()) + ".pads";
    WriteText(m_sScript, Script());
  }
  // The run of the given frames on the disc, with a screenshot of the last frame when asked.
  ProgramRun Run(const std::string& disc, int frames, const std::string& screenshot = "") {
    std::vector<std::string> args = {"--disc", disc, "--frames", std::to_string(kLegalScreenFrames + frames), "--input",
                                     m_sScript};
    if (!screenshot.empty()) {
      args.push_back("--screenshot");
      args.push_back(screenshot);
    }
    return gRunProgram(args, [](pid_t, const std::string&) { return false; });
  }
  std::string m_sScript;
};

TEST_F(ShellSampleRun, TheMenuTheNextScreenAndTheQuestionMatchTheirPictures) {
  const std::string disc = PlainDisc();
  // 20: the first item lit; 40: the third; 70: the question over the next screen.
  for (int frame : {20, 40, 70}) {
    const std::string shot = gTempPath("shell_sample_" + std::to_string(frame) + ".png");
    const ProgramRun run = Run(disc, frame, shot);
    ASSERT_TRUE(run.exited) << run.output;
    ASSERT_EQ(0, run.status) << run.output;
    gxtest::Picture shown;
    ASSERT_TRUE(gxtest::ReadPng(shot, shown)) << run.output;
    std::remove(shot.c_str());
    gxtest::ExpectMatchesReference(shown, std::string(kReferences) + "sample" + std::to_string(frame) + ".png");
  }
}

TEST_F(ShellSampleRun, TheLogShowsTheNextScreenAndTheAnswer) {
  const ProgramRun run = Run(PlainDisc(), 120);
  ASSERT_TRUE(run.exited) << run.output;
  EXPECT_EQ(0, run.status) << run.output;
  const size_t next = run.output.find("loaded Shell/ScrShellSampleNext.vqs");
  EXPECT_NE(std::string::npos, next) << run.output;
  EXPECT_NE(std::string::npos, run.output.find("CShMessageBox::SetHasResponse - response 1", next))
      << "No, the second button" << run.output;
}

TEST_F(ShellSampleRun, AnUnknownHandlerFunctionAndAMissingElementAreNamedOnceAndTheRunGoesOn) {
  const std::string disc = SampleDisc("unknown", [](const fs::path& data) {
    Edit(data / "DATA.PAK/Shell/ScrShellSample.vqs", "{ Event = Choose; GotoScreen = ScrShellSampleNext; }",
         "{ Event = Choose; HandlerFunc = NoSuchHandlerFunc; GotoScreen = ScrShellSampleNext; }");
    Edit(data / "Sheets/MessageBox.sheet", "rect MsgButtonLitMiddle@01113296", "rect MsgButtonLitMiddleGone");
  });
  const ProgramRun run = Run(disc, 120);
  ASSERT_TRUE(run.exited) << run.output;
  EXPECT_EQ(0, run.status) << run.output;
  const std::string handler = "Cannot locate event handler function \"" + InLog("NoSuchHandlerFunc") + "\"!";
  const size_t at = run.output.find(handler);
  ASSERT_NE(std::string::npos, at) << run.output;
  EXPECT_EQ(std::string::npos, run.output.find(handler, at + 1)) << "once";
  EXPECT_NE(std::string::npos, run.output.find("loaded Shell/ScrShellSampleNext.vqs")) << "the screen still changed";
  EXPECT_NE(std::string::npos, run.output.find("CShMessageBox::SetCurrentGraphics - no element SYSID_01113296"))
      << "the selected button's middle: " << run.output;
  EXPECT_NE(std::string::npos, run.output.find("CShMessageBox::SetHasResponse - response 1")) << "the box still works";
}

TEST_F(ShellSampleRun, AnObjectOfAnUnknownTypeStopsWithItsNameAndAFailure) {
  const std::string disc = SampleDisc("badtype", [](const fs::path& data) {
    Edit(data / "DATA.PAK/Shell/ScrShellSample.vqs", "Type = CShObjSprite; Name = SampleSpinner;",
         "Type = CShObjSpinner; Name = SampleSpinner;");
  });
  const ProgramRun run = Run(disc, 100000);
  EXPECT_FALSE(run.hung) << "it stops by itself";
  EXPECT_NE(0, run.status) << "a failure (-1: ended by its abort signal): " << run.output;
  EXPECT_NE(std::string::npos, run.output.find("Cannot find allocator for " + InLog("CShObjSpinner") + "!"))
      << run.output;
}

// The kept discs of a name made of other sources go once an hour old; other names, parts being
// built and young discs (a run still going may read them) stay.
TEST(SampleDiscCache, OnlyTheSameNamesOlderDiscsAreRemoved) {
  const fs::path folder = fs::path(testing::TempDir()) / ("vorn2-disc-cache-" + std::to_string(getpid()));
  fs::remove_all(folder);
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
  const struct {
    const char* file;
    bool old;
    bool kept;
  } kCases[] = {{"hud-0123abcd", true, false}, {"hud-89ef", false, true},        {"hud-hand-0123abcd", true, true},
                {"hud-0123.part-77", true, true}, {"hudx-0123abcd", true, true}, {"hud-ffff", true, true}};
  for (const auto& c : kCases) {
    fs::create_directories(folder / c.file);
    if (c.old) {
      fs::last_write_time(folder / c.file, old);
    }
  }
  sample_disc::RemoveOlderDiscs(folder / "hud-ffff", "hud");
  for (const auto& c : kCases) {
    EXPECT_EQ(c.kept, fs::exists(folder / c.file)) << c.file;
  }
  fs::remove_all(folder);
}

}  // namespace
