// Runs the real program into a new career: the introductory home game to its end, the
// calendar, and the first cash game; and with career data or boxes missing from the disc.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "Tests/Game/QuickPlay/QuickPlayDiscs.h"

namespace {

const std::string kScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/career-first-event.pads";
// Of career-first-event.pads: the calendar after the home game.
const char kCalendarFrames[] = "3234";
const char kRunFrames[] = "5400";

using quickplay::ExpectInOrder;
using quickplay::RunVorn;

std::string Disc() { return std::string(VORN_BIN_DIR) + "/../disc"; }

class CareerRun : public testing::Test {
 protected:
  void SetUp() override {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  }
};

TEST_F(CareerRun, TheHomeGameOpensTheCalendarAndTheFirstCashGamePaysByItsPlace) {
  const ProgramRun run = RunVorn({"--disc", Disc(), "--frames", kRunFrames, "--input", kScript});
  ASSERT_TRUE(run.exited) << run.output;
  ASSERT_EQ(run.status, 0) << run.output;
  ExpectInOrder(run.output, {"Career event SYSID_6EED9C44 finished: place 1, prize 0, cash 3625",
                             "MasterState_ExitGame", "Career event CashGameHarbour finished: place "});
  const std::regex line("Career event CashGameHarbour finished: place ([0-9]+), prize ([0-9]+), cash (-?[0-9]+)");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(run.output, match, line)) << run.output;
  const int place = std::stoi(match[1]);
  const int prize = std::stoi(match[2]);
  // The winner takes 6 x 200; any other place nothing.
  EXPECT_EQ(prize, place == 1 ? 1200 : 0);
  EXPECT_EQ(std::stoi(match[3]), 3625 - 200 + prize);
}

TEST_F(CareerRun, TheCalendarAfterTheHomeGame) {
  quickplay::ExpectScreen(kCalendarFrames, "career-calendar.png", kScript, Disc());
}

// A disc whose career data lacks the tables-per-event list, and one without the calendar's
// refusal box (whose locked second event is then chosen).
TEST_F(CareerRun, MissingCareerDataOrBoxesStopTheProgramWithTheirNames) {
  const std::string noTables = sample_disc::SampleDisc("career-notables", [](const sample_disc::fs::path& data) {
    sample_disc::Edit(data / "DATA.PAK/AI/CareerTables.vqs", "NumTablesPerEvent = [ ];", "");
  });
  ProgramRun run = RunVorn({"--disc", noTables, "--frames", "200"});
  ASSERT_TRUE(run.exited) << run.output;
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("NumTablesPerEvent not found!"), std::string::npos) << run.output;

  const std::string noBox = sample_disc::SampleDisc("career-nobox", [](const sample_disc::fs::path& data) {
    sample_disc::Edit(data / "DATA.PAK/Shell/ShellGlobals.vqs",
                      "EventMessageBox = { MessageTemplate = MsgTemplateOk; MessageTitle = StrCareer; MessageText = \"\"; };",
                      "");
  });
  const std::string script = testing::TempDir() + "career-locked.pads";
  {
    std::ofstream out(script);
    out << "vorn2-pads 1\n";
    const std::string original = sample_disc::ReadText(kScript);
    size_t at = original.find("\n3264 0 UP");
    out << original.substr(original.find('\n') + 1, at - original.find('\n'));
    out << "3240 0 DOWN stick 0 0\n3242 0 - stick 0 0\n3270 0 A stick 0 0\n3272 0 - stick 0 0\n";
  }
  run = RunVorn({"--disc", noBox, "--frames", "3370", "--input", script});
  ASSERT_TRUE(run.exited) << run.output;
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("EventMessageBox not found!"), std::string::npos) << run.output;
}

}  // namespace
