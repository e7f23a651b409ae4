// Runs the real program from the career menu into the personal room editor: a lamp being
// placed, seen from beside it, and the lamp put down, counted as an item and a light.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Tests/Game/QuickPlay/QuickPlayDiscs.h"

namespace {

const std::string kScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/room.pads";

std::string Disc() { return std::string(VORN_BIN_DIR) + "/../disc"; }

class RoomEditorRun : public testing::Test {
 protected:
  void SetUp() override {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  }
};

TEST_F(RoomEditorRun, ALampBeingPlacedHasTheCameraBesideIt) {
  quickplay::ExpectScreen("730", "room-placing.png", kScript, Disc());
}

TEST_F(RoomEditorRun, TheLampPutDownCountsAsAnItemAndALight) {
  quickplay::ExpectScreen("830", "room-placed.png", kScript, Disc());
}

}  // namespace
