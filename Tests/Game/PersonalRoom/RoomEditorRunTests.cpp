// Runs the real program from the career menu into the personal room editor: a lamp being
// placed, seen from beside it, and the lamp put down, counted as an item and a light; the
// change-room list after a delete, and the room kept on leaving the editor, as the next visit
// shows it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Tests/Game/QuickPlay/QuickPlayDiscs.h"

namespace {

const std::string kScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/room.pads";
const std::string kChangeScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/room-change.pads";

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

// Of two lamps the first deleted: the list holds the second, lit, and the counters one each.
TEST_F(RoomEditorRun, TheChangeRoomListAfterADeleteHoldsTheOtherLamp) {
  quickplay::ExpectScreen("1090", "room-deleted.png", kChangeScript, Disc());
}

// Done, then Yes: the career menu; Personal Room again shows the one lamp left.
TEST_F(RoomEditorRun, TheRoomKeptOnLeavingIsThereOnTheNextVisit) {
  quickplay::ExpectScreen("1500", "room-kept.png", kChangeScript, Disc());
}

}  // namespace
