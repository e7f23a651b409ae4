// Runs the real program into the player editor of a new career: the custom player beside the
// customisation menus, after a colour change and a turn.
#include <gtest/gtest.h>

#include <string>

#include "Tests/Game/QuickPlay/QuickPlayDiscs.h"

namespace {

const std::string kScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/editor.pads";
// Of editor.pads: the shirt colour's red three steps down and the player turned.
const char kEditedFrames[] = "730";

std::string Disc() { return std::string(VORN_BIN_DIR) + "/../disc"; }

TEST(EditorRun, ThePlayerStandsBesideTheShirtColourTurnedAQuarter) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  quickplay::ExpectScreen(kEditedFrames, "editor-turned.png", kScript, Disc());
}

}  // namespace
