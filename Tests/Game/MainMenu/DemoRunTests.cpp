// The real program's attract demo: nobody touches a remote on the main menu, and 900 frames
// after it opened a computer-played game starts at the table; A brings the main menu back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Tests/Console/GX/GXTestSupport.h"
#include "Tests/Game/HomeMenu/ProgramRun.h"

namespace {
const std::string kScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/demo.pads";
// The main menu shows from frame 107; the demo is due 900 frames later.
const int kDemoStart = 1007;
// The demo's table, before the script's A.
const int kAtTable = 1300;

ProgramRun RunTo(int frames, const std::string& shot = "") {
  std::vector<std::string> args = {"--frames", std::to_string(frames), "--input", kScript};
  if (!shot.empty()) {
    args.insert(args.end(), {"--screenshot", shot});
  }
  const ProgramRun run = gRunProgram(args, [](pid_t, const std::string&) { return false; });
  EXPECT_TRUE(run.exited && run.status == 0) << run.output;
  return run;
}

TEST(DemoRun, StartsNineHundredFramesAfterTheMainMenuOpensAtItsTableAndABringsTheMenuBack) {
  const ProgramRun before = RunTo(kDemoStart - 1);
  EXPECT_NE(before.output.find("loaded Shell/ScrMainMenu.vqs"), std::string::npos) << before.output;
  EXPECT_EQ(before.output.find("CDemoManager - demo 1 started"), std::string::npos) << "not yet";

  const std::string shot = gTempPath("demo.png");
  const ProgramRun atTable = RunTo(kAtTable, shot);
  EXPECT_NE(atTable.output.find("CDemoManager - demo 1 started"), std::string::npos) << atTable.output;
  gxtest::Picture table;
  ASSERT_TRUE(gxtest::ReadPng(shot, table)) << atTable.output;
  std::remove(shot.c_str());
  // The table scene fills the picture, where the main menu stands on a dark ground.
  size_t lit = 0;
  for (const gxtest::Rgba& t : table.texels) {
    lit += t.r + t.g + t.b > 90 ? 1 : 0;
  }
  EXPECT_GT(lit, table.texels.size() / 2) << "the demo's table, not the main menu";
  const size_t started = atTable.output.find("CDemoManager - demo 1 started");
  EXPECT_NE(atTable.output.find("CGameFlow - nudge", started), std::string::npos) << "the demo's game plays";

  const ProgramRun back = RunTo(kAtTable + 150);
  const size_t again = back.output.find("CDemoManager - demo 1 started");
  const size_t ended = back.output.find("CDemoManager - demo 1 ends (103)");
  ASSERT_NE(again, std::string::npos) << back.output;
  ASSERT_NE(ended, std::string::npos) << "A ends the demo" << back.output;
  EXPECT_LT(again, ended);
  EXPECT_NE(back.output.find("loaded Shell/ScrMainMenu.vqs", ended), std::string::npos) << "the main menu again";
  EXPECT_EQ(back.output.find("CDemoManager - demo 2 started"), std::string::npos);
}
}  // namespace
