// Runs the real program into the player editor of a new career: the custom player beside the
// customisation menus, after a colour change and a turn, and the pro players' browser.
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

TEST_F(EditorRun, ThePlayerStandsBesideTheShirtColourTurnedAQuarter) {
  quickplay::ExpectScreen(kEditedFrames, "editor-turned.png", kScript, Disc());
}

TEST_F(EditorRun, TheProBrowserShowsAProfessionalsLooksLockedWithoutHisChip) {
  quickplay::ExpectScreen(kProsFrames, "editor-pros.png", kScript, Disc());
}

}  // namespace
