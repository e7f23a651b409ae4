// Runs the real program from the main menu through quick play into a game at the table, and
// with damaged data on a copy of the sample disc.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "QuickPlayDiscs.h"

namespace {

const std::string kScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/quickplay.pads";
// To the table, where the menubar waits for the player's first decision with its call arm lit.
const std::string kTurnScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/quickplay-turn.pads";
// To the table, where the player loses all his chips in the first hand; A on the box that
// tells him leaves the table, B lets it play on.
const std::string kKnockoutScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/quickplay-knockout.pads";
const std::string kWatchScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/quickplay-knockout-watch.pads";
// To the player's first turn, then the pause screen's leaders page.
const std::string kLeadersScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/quickplay-leaders.pads";
// To quick play's set-up, B back to the main menu and A to the set-up again.
const std::string kBackScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/quickplay-back.pads";

// Frames of quickplay.pads: the main menu is up before its first press, the quick-play
// set-up between its presses; of quickplay-turn.pads: the call arm lit.
const char kMainMenuFrames[] = "290";
const char kOptionsFrames[] = "390";
const char kMenubarFrames[] = "1500";
// Of quickplay-turn.pads: the HUD fading in once the opening flight is over, the menubar below
// the screen.
const char kHUDFadeInFrames[] = "550";
// Of quickplay-knockout.pads: the box that tells the player he is out.
const char kLostFrames[] = "1760";
// Of quickplay-leaders.pads: the leaders page over the paused table.
const char kLeadersFrames[] = "1530";
// Of quickplay-back.pads: the main menu again after B on the set-up.
const char kBackFrames[] = "490";

using quickplay::ExpectInOrder;
using quickplay::ExpectScreen;
using quickplay::MenuDisc;
using quickplay::PictureDisc;
using quickplay::PlainDisc;
using quickplay::RunVorn;

// The picture disc without the seat boxes, bets, pot, radar and phase caption, which follow the computer
// players at their pace while the HUD fades in.
std::string FadeDisc() {
  return MenuDisc("fade", [](const sample_disc::fs::path& data) {
    const sample_disc::fs::path hud = data / "DATA.PAK/Shell/HUD_TexasHoldEm2.vqs";
    std::string text = sample_disc::ReadText(hud);
    text.insert(text.find("Name = TheTicker;") + 17, " NoScroll = 1;");
    for (const std::string name :
         {"Name = PlayerInfo;", "Name = PlayerBetAmounts;", "Name = PotOnTable;", "Name = TheRadar;", "Name = phase;"}) {
      const size_t at = text.find(name);
      ASSERT_NE(at, std::string::npos) << name;
      text.insert(at + name.size(), " Scale = 0.0;");
    }
    sample_disc::WriteText(hud, text);
  });
}

class QuickPlayRun : public quickplay::CSoftwareGLRun {};

// The hands the game flow's log names as finished.
int FinishedHands(const std::string& output) {
  const std::regex line("CGameFlow - hand [0-9]+ finished at table [0-9]+");
  const std::sregex_iterator first(output.begin(), output.end(), line);
  return static_cast<int>(std::distance(first, std::sregex_iterator()));
}

TEST_F(QuickPlayRun, TheMainMenuLeadsThroughQuickPlayToTheTableInPlay) {
  // The player answers each turn through the HUD's menubar, so the hands play on: the run is
  // stopped once the third has finished (by about frame 6,200).
  const std::string third = "hand 3 finished at table 0";
  size_t seen = 0;
  const ProgramRun run = gRunProgram({"--disc", PlainDisc(), "--frames", "8000", "--input", kScript},
                                     [&](pid_t, const std::string& output) {
                                       const size_t from = seen > third.size() ? seen - third.size() : 0;
                                       seen = output.size();
                                       return output.find(third, from) != std::string::npos;
                                     });
  EXPECT_NE(run.output.find("NetStartUp"), std::string::npos) << run.output;
  // In this order: the main menu, quick play's set-up, loading the game, the table in play.
  size_t at = 0;
  for (const char* step : {"loaded Shell/ScrMainMenu.vqs", "loaded Shell/ScrQuickPlayOptionsMenu.vqs",
                           "new state ... MasterState_LoadGame", "new state ... GameState_PlayGame",
                           "new state ... MasterState_ProcGame"}) {
    at = run.output.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << "\n" << run.output;
  }
  EXPECT_EQ(run.output.find("GetGame(0) is INVALID"), std::string::npos) << "the launch made the table";
  EXPECT_GE(FinishedHands(run.output), 3) << run.output;
}

// The longest run of identical pictures shown after the retrace `from`, from a frame-hash file's
// lines "retrace hash".
int LongestStillRun(const std::string& hashFile, unsigned from) {
  std::ifstream lines(hashFile);
  unsigned retrace = 0;
  std::string hash;
  std::string last;
  int run = 0;
  int longest = 0;
  while (lines >> retrace >> hash) {
    if (retrace < from) {
      continue;
    }
    run = hash == last ? run + 1 : 1;
    last = hash;
    longest = std::max(longest, run);
  }
  return longest;
}

TEST_F(QuickPlayRun, ThePictureAtTheTableMovesWithTheHand) {
  // The ticker held still: only the table and the hand's presentation move the picture.
  const std::string hashes = testing::TempDir() + "vorn2_quickplay_hashes_" + std::to_string(getpid()) + ".txt";
  const ProgramRun run =
      RunVorn({"--disc", PictureDisc(), "--frames", "1300", "--input", kScript, "--verbose", "--frame-hashes", hashes});
  ASSERT_TRUE(run.exited) << run.output;
  ASSERT_EQ(run.status, 0) << run.output;
  const std::smatch intro = [&] {
    std::smatch found;
    std::regex_search(run.output, found, std::regex("nudge 21 \\(0\\) ends at frame ([0-9]+)"));
    return found;
  }();
  ASSERT_FALSE(intro.empty()) << "the opening flight ended: " << run.output;
  const unsigned atTable = static_cast<unsigned>(std::stoul(intro[1].str()));
  EXPECT_NE(run.output.find("nudge 27"), std::string::npos) << "the computer players acted: " << run.output;
  EXPECT_LT(LongestStillRun(hashes, atTable), 150);
  std::remove(hashes.c_str());
}

TEST_F(QuickPlayRun, ADamagedQuickPlayScreenStopsTheRunWithItsFileAndLine) {
  // The builder would refuse to compile the damaged file, so it lies loose on the disc, where
  // the archive has none.
  const std::string disc = MenuDisc("damaged", [](const sample_disc::fs::path& data) {
    sample_disc::fs::remove(data / "DATA.PAK/Shell/ScrQuickPlayOptionsMenu.vqs");
  });
  sample_disc::fs::create_directories(disc + "/Shell");
  std::string screen =
      sample_disc::ReadText(std::string(VORN_SOURCE_DIR) + "/Data/DATA.PAK/Shell/ScrQuickPlayOptionsMenu.vqs");
  const size_t damage = screen.find("ShowString = StrStartGame;");
  ASSERT_NE(damage, std::string::npos);
  screen.replace(damage, 26, "ShowString = StrStartGame");
  // The parser notices the missing ';' at the next line's first item.
  const long line = std::count(screen.begin(), screen.begin() + damage, '\n') + 2;
  sample_disc::WriteText(disc + "/Shell/ScrQuickPlayOptionsMenu.vqs", screen);
  const ProgramRun run = RunVorn({"--disc", disc, "--frames", "100000", "--input", kScript});
  EXPECT_FALSE(run.hung) << "it stops by itself";
  EXPECT_NE(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Error loading screen definition file \"Shell/ScrQuickPlayOptionsMenu.vqs\""),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Expected ';' at line " + std::to_string(line)), std::string::npos) << run.output;
}

TEST_F(QuickPlayRun, TheMainMenuAndTheQuickPlaySetUpMatchTheirPictures) {
  quickplay::ExpectScreens(kScript, {{kMainMenuFrames, "mainmenu.png"}, {kOptionsFrames, "quickplayoptions.png"}});
}

// What a game whose key player went out must not log: counts and places that disagree, and
// his game ended more than once.
void ExpectPlacesAgree(const std::string& output) {
  EXPECT_EQ(output.find("CountRemainingPlayers("), std::string::npos) << output;
  EXPECT_EQ(output.find("SetKeyPlayerGameOver when"), std::string::npos) << output;
  EXPECT_EQ(output.find("is OUT with no AwardPlace"), std::string::npos) << output;
}

TEST_F(QuickPlayRun, AKnockedOutPlayerIsToldAndLeavesForTheFrontEnd) {
  const ProgramRun run = RunVorn({"--disc", PlainDisc(), "--frames", "2100", "--input", kKnockoutScript});
  ASSERT_TRUE(run.exited) << run.output;
  EXPECT_EQ(run.status, 0) << run.output;
  ExpectInOrder(run.output, {"new state ... MasterState_ProcGame", "Rookie(G#0) is OUT in", "SetHasResponse - response 1",
                             "new state ... MasterState_ExitGame", "new state ... MasterState_ProcFrontend",
                             "loaded Shell/ScrQuickPlayOptionsMenu.vqs", "OSShutdownSystem after 2100 frames"});
  ExpectPlacesAgree(run.output);
}

TEST_F(QuickPlayRun, AKnockedOutPlayerWhoWatchesOnSeesTheTablePlayOn) {
  // The run is stopped once the table has finished a hand without him.
  const std::string watched = "SetHasResponse - response 0";
  const ProgramRun run = gRunProgram({"--disc", PlainDisc(), "--frames", "100000", "--input", kWatchScript},
                                     [&](pid_t, const std::string& output) {
                                       const size_t at = output.find(watched);
                                       return at != std::string::npos &&
                                              output.find("hand 2 finished at table 0", at) != std::string::npos;
                                     });
  ExpectInOrder(run.output, {"Rookie(G#0) is OUT in", "SetHasResponse - response 0", "hand 2 finished at table 0"});
  EXPECT_EQ(run.output.find("MasterState_ExitGame"), std::string::npos) << run.output;
  ExpectPlacesAgree(run.output);
}

TEST_F(QuickPlayRun, TheKnockedOutPlayersBoxMatchesItsPicture) {
  ExpectScreen(kLostFrames, "quickplaylost.png", kKnockoutScript);
}

TEST_F(QuickPlayRun, BOnTheSetUpGoesBackToTheMainMenu) {
  const ProgramRun run = RunVorn({"--disc", PlainDisc(), "--frames", "600", "--input", kBackScript});
  ASSERT_TRUE(run.exited) << run.output;
  EXPECT_EQ(run.status, 0) << run.output;
  ExpectInOrder(run.output, {"loaded Shell/ScrMainMenu.vqs", "loaded Shell/ScrQuickPlayOptionsMenu.vqs",
                             "loaded Shell/ScrMainMenu.vqs", "loaded Shell/ScrQuickPlayOptionsMenu.vqs"});
  EXPECT_NE(run.output.find("OSShutdownSystem after 600 frames"), std::string::npos) << "it runs on";
}

TEST_F(QuickPlayRun, TheMainMenuAfterBMatchesItsPicture) { ExpectScreen(kBackFrames, "mainmenu.png", kBackScript); }

TEST_F(QuickPlayRun, TheHUDFadesInWithoutDrawingTheMenubarAcrossTheTable) {
  ExpectScreen(kHUDFadeInFrames, "quickplayhudfadein.png", kTurnScript, FadeDisc());
}

TEST_F(QuickPlayRun, TheTableShowsTheMenubarAtThePlayersTurn) {
  ExpectScreen(kMenubarFrames, "quickplaymenubar.png", kTurnScript);
}

TEST_F(QuickPlayRun, ThePauseScreensLeadersPageMatchesItsPicture) {
  ExpectScreen(kLeadersFrames, "quickplayleaders.png", kLeadersScript);
}

}  // namespace
