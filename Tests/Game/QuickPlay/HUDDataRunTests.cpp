// Quick play on discs whose HUD file is damaged: the game stops as the table's HUD loads, with
// one message naming what is missing and the file, a status other than 0, and no hang.
#include <gtest/gtest.h>

#include <string>

#include "QuickPlayDiscs.h"

namespace {

namespace fs = sample_disc::fs;

const std::string kTurnScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/quickplay-turn.pads";
const char kHUD[] = "Shell/HUD_TexasHoldEm2.vqs";

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

// Quick play on the disc, stopped by the test should the table come up after all.
ProgramRun RunToTheTable(const std::string& disc) {
  return gRunProgram({"--disc", disc, "--frames", "100000", "--input", kTurnScript},
                     [](pid_t, const std::string& output) {
                       return output.find("new state ... MasterState_ProcGame") != std::string::npos;
                     });
}

void ExpectStopsWith(const ProgramRun& run, const std::string& message) {
  EXPECT_TRUE(run.exited) << "it stops by itself: " << run.output;
  EXPECT_NE(run.status, 0) << run.output;
  EXPECT_EQ(Count(run.output, message), 1u) << run.output;
  EXPECT_EQ(run.output.find("MasterState_ProcGame"), std::string::npos) << run.output;
}

TEST(HUDDataRun, AHUDFileWithoutWhatTheHUDNeedsStopsNamingItAndTheFile) {
  const struct {
    const char* name;
    const char* from;
    const char* to;
    const char* message;
  } cases[] = {
      {"noinfo", "Name = PlayerInfo;", "Name = PlayerInfoBoxes;",
       "CPokerHUD::SetHUDStyle - Shell/HUD_TexasHoldEm2.vqs has no PlayerInfo!"},
      {"nomorph", "morphInfoBoxShow_allekabiai = {", "morphInfoBoxShown = {",
       "CPokerHUD::Init - Shell/HUD_TexasHoldEm2.vqs has no hide and show morphs for the info boxes!"},
      {"noraise", "HUDRaiseAcceleration_mmfekbbaai = [", "HUDRaiseSteps = [",
       "CPokerHUD::Init - Shell/HUD_TexasHoldEm2.vqs has no raise acceleration table!"},
  };
  for (const auto& c : cases) {
    const std::string disc = quickplay::MenuDisc(
        c.name, [&](const fs::path& data) { sample_disc::Edit(quickplay::HUDFile(data), c.from, c.to); });
    ExpectStopsWith(RunToTheTable(disc), c.message);
  }
}

TEST(HUDDataRun, ASyntaxErrorInTheHUDFileStopsNamingTheFileAndLine) {
  // The disc builder would refuse the damaged file, so it lies loose on the disc, where the
  // archive has none.
  const std::string disc =
      quickplay::MenuDisc("hudsyntax", [](const fs::path& data) { fs::remove(quickplay::HUDFile(data)); });
  fs::create_directories(disc + "/Shell");
  std::string text = sample_disc::ReadText(std::string(VORN_SOURCE_DIR) + "/Data/DATA.PAK/" + kHUD);
  const std::string fadeIn = "morphFadeInHUD = { Time = 0.4; Color";  // line 12
  const size_t at = text.find(fadeIn);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, fadeIn.size(), "morphFadeInHUD = { Time = 0.4 Color");
  sample_disc::WriteText(disc + "/" + kHUD, text);
  const ProgramRun run = RunToTheTable(disc);
  ExpectStopsWith(run, "Error loading screen definition file \"Shell/HUD_TexasHoldEm2.vqs\"");
  EXPECT_NE(run.output.find("Expected ';' at line 12"), std::string::npos) << run.output;
}

}  // namespace
