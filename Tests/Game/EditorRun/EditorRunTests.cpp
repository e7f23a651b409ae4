// Runs the real program into the player editor of a new career: the custom player beside the
// customisation menus, after a colour change and a turn, the pro players' browser, the card
// protector and the face-map screen.
#include <gtest/gtest.h>

#include <string>

#include "Tests/Game/QuickPlay/QuickPlayDiscs.h"

namespace {

const std::string kScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/editor.pads";
// Of editor.pads: the shirt colour's red three steps down and the player turned.
const char kEditedFrames[] = "730";
// The pro players' browser on its first professional.
const char kProsFrames[] = "900";

std::string Disc() { return std::string(VORN_BIN_DIR) + "/../disc"; }

class EditorRun : public testing::Test {
 protected:
  void SetUp() override {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  }
};

// The player beside the shirt colour turned a quarter; then the pro browser shows a
// professional's looks, locked without his chip.
TEST_F(EditorRun, TheShirtColourTurnedAQuarterThenTheProBrowserLocked) {
  quickplay::ExpectScreens(kScript, {{kEditedFrames, "editor-turned.png"}, {kProsFrames, "editor-pros.png"}}, Disc());
}

// Card protector on the editor's top menu, the Lucky Coin chosen: the coin spins where the
// player stood.
TEST_F(EditorRun, TheChosenCardProtectorSpinsInThePlayersPlace) {
  quickplay::ExpectScreen("752", "editor-protector.png",
                          std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/protector.pads", Disc());
}

// Face map on the editor's top menu: the face-map screen, its reset putting the standard head
// back on a player given the long one.
TEST_F(EditorRun, TheFaceMapScreenPutsTheStandardHeadBack) {
  quickplay::ExpectScreen("960", "editor-facemap.png", std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/facemap.pads",
                          Disc());
}

// A disc whose editor's card protector names no model: entering the editor stops the program.
TEST_F(EditorRun, AnElementWithoutItsModelStopsTheProgramWithItsMessage) {
  const std::string noModel = sample_disc::SampleDisc("editor-nomodel", [](const sample_disc::fs::path& data) {
    sample_disc::Edit(data / "DATA.PAK/Shell/ScrEditPlayerMenu.vqs", "Model = CardProtectorCoin; ", "");
  });
  const ProgramRun run = quickplay::RunVorn({"--disc", noModel, "--frames", "600", "--input", kScript});
  ASSERT_TRUE(run.exited) << run.output;
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.output.find("CShObjElement3D - Missing model parameter"), std::string::npos) << run.output;
}

}  // namespace
